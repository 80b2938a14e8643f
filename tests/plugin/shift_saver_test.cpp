/*
 * Checks the text form in which a shift is stored and the saver that holds, applies and loads
 * shifts. The text tests call the two conversion functions alone. The saver tests use the object
 * without an editor or a window, putting their own functions in place of its callbacks. Saved
 * shifts are read from the real registry of the current user, under the cache name that a callback
 * returns.
 */
#include "plugin/shift/shift_saver.h"

#include <gmock/gmock.h>

#include <windows.h>

namespace zav {
namespace {

TEST(ShiftText, HasTwelveSignificantDigitsAndSixDecimals) {
  EXPECT_EQ(FormatShift({{12.5, -3}, true}),
            "<type>1</type><x>12.500000</x><y>-3.000000</y><withlatcos>1</withlatcos>");
  // Twelve digits of the first number reach three decimals, and zeros fill up the other three. The
  // second has 13 digits before the point, so it takes the exponent form.
  EXPECT_EQ(FormatShift({{123456789.123456, 1.5e12}, false}),
            "<type>1</type><x>123456789.123000</x><y>1.5E12</y><withlatcos>0</withlatcos>");
}

// x and y may come in either order, but not before the type. A missing withlatcos reads as false.
TEST(ShiftText, ReadsLooseTextsAndRefusesBrokenOnes) {
  const std::pair<const char*, std::optional<Shift>> cases[] = {
      {" <type> 1 </type><y>2</y><x> 3,5 </x>", Shift{{3.5, 2}, false}},
      {"<type>1</type><x>1</x><y>-1E2</y><withlatcos>yes</withlatcos>", Shift{{1, -100}, true}},
      {"<type>0</type><x>1</x><y>2</y>", std::nullopt},
      {"<x>1</x><y>2</y><type>1</type>", std::nullopt},
      {"<type>1</type><x>1</x><y>2", std::nullopt},
      {"<type>1</type><x>nan</x><y>2</y>", std::nullopt},
      {"<type>1</type><x>1</x><y>1e999</y>", std::nullopt},
      {"<type>1</type><x>inf</x><y>2</y>", std::nullopt},
      {"<type>1</type><x>1</x><y>-Infinity</y>", std::nullopt},
  };
  for (const auto& [text, shift] : cases) EXPECT_EQ(ParseShift(text), shift) << text;
}

// A shift that is not yet of the simple kind ignores a delta. Afterwards (10, 20) and (1, 2) make
// (11, 22), although both callbacks throw.
TEST(ShiftSaver, AddsOnlyToTheSimpleKindAndSurvivesFailingCallbacks) {
  const auto saver = MakeRef<Tkyr_zav_to_gme_saver>();
  saver->plugin.redraw = saver->window.shift_changed = [] { throw std::runtime_error("broken"); };
  saver->AddShiftDelta({{1, 2}}, true);
  EXPECT_EQ(saver->GetShift(), Shift{});

  saver->ApplySimpleShift({{10, 20}, true}, false);
  EXPECT_EQ(saver->GetEffectiveShift(), std::nullopt);
  saver->AddShiftDelta({{1, 2}, false}, true);
  EXPECT_EQ(saver->GetEffectiveShift(), (Shift{{11, 22}, false}));

  saver->ResetCurrent(true, true);
  EXPECT_FALSE(saver->IsEnabled());
  EXPECT_EQ(saver->GetCurrentKind(), ShiftKind::kSimple);
}

TEST(ShiftSaver, ListsAndLoadsOnlySoundRegistryValues) {
  const wchar_t* path = L"SOFTWARE\\kyr\\kyr_zav_to_gme\\shifts\\saver test";
  const auto store = [&](const std::wstring& name, DWORD type, std::wstring_view text) {
    HKEY key = nullptr;
    RegCreateKeyW(HKEY_CURRENT_USER, path, &key);
    // The size leaves out the terminating zero, so the reader must not rely on finding one.
    EXPECT_EQ(RegSetValueExW(key, name.c_str(), 0, type, reinterpret_cast<const BYTE*>(text.data()), 2 * text.size()),
              ERROR_SUCCESS);
    RegCloseKey(key);
  };
  const std::wstring good = L"<type>1</type><x>3</x><y>4</y>";
  store(std::wstring(256, L'a'), REG_SZ, good);
  store(L"expandable", REG_EXPAND_SZ, good);
  store(L"long", REG_SZ, good + std::wstring(5000, L' '));
  store(L"unterminated", REG_SZ, good);

  const auto saver = MakeRef<Tkyr_zav_to_gme_saver>();
  EXPECT_THAT(saver->GetSavedShiftNames(), testing::IsEmpty());
  saver->plugin.map_cache_name = [] { return "saver test"; };
  // The name of 256 characters and the expandable value are not listed. The long one is listed,
  // yet loading it fails below.
  EXPECT_THAT(saver->GetSavedShiftNames(), testing::ElementsAre("long", "unterminated"));
  for (const char* name : {"", "absent", "expandable", "long"}) EXPECT_FALSE(saver->LoadSavedShift(name)) << name;
  EXPECT_EQ(saver->GetCurrentKind(), ShiftKind::kNone);
  EXPECT_TRUE(saver->LoadSavedShift("unterminated"));
  EXPECT_EQ(saver->GetEffectiveShift(), (Shift{{3, 4}, false}));
  EXPECT_TRUE(saver->DeleteSavedShift("long"));
  EXPECT_FALSE(saver->DeleteSavedShift("long"));
  // The checks above don't end the test when they fail, so the key is removed in any case.
  RegDeleteKeyW(HKEY_CURRENT_USER, path);
}

}  // namespace
}  // namespace zav

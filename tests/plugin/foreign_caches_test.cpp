// Database caches that other tools wrote (see data/make_caches.py), through the built DLL.

#include "core/text/format.h"
#include "plugin/support/scene.h"
#include "support/test_data.h"

namespace zav::test {
namespace {

using ForeignCaches = Scene;

TEST_F(ForeignCaches, AreDrawnPixelForPixelAndStayAsTheyWere) {
  constexpr struct {
    int type;
    const char* folder;
    const char* file;
  } kCaches[] = {{6, "cache_db\\m\\z12\\1\\0\\", "4.2.sdb"},
                 {61, "cache_dbv\\m\\z12\\1\\0\\", "4.2.sdbv"},
                 {71, "cache_SQLite3\\m\\z12\\1\\0\\", "4.2.sqlitedb"},
                 {72, "cache_MBtiles\\m\\", "MBtiles.sqlitedb"}};
  for (const auto& [type, folder, file] : kCaches) {
    installed_.AddMap(type, Format("CacheType=%d\nNameInCache=m\nVersion=%s", type, type == 61 ? "2013" : ""));
    installed_.Write(std::string(folder) + file, ReadData(Format("plugin/data/%s", file))->Text());
  }
  const auto caches = [&] {
    auto files = installed_.folder().Contents();
    std::erase_if(files, [](const auto& file) { return !file.first.starts_with("cache_"); });
    return files;
  };
  const auto before = caches();
  ASSERT_FALSE(before.empty());

  Editor& editor = Start();
  int index = kFirstMapSwitch;
  for (const auto& cache : kCaches) {
    editor.Toggle(++index, true);
    EXPECT_TRUE(ShowsTiles(Painted(), kHomeTiles)) << cache.file;
  }
  EXPECT_EQ(editor->Done(), S_OK);
  EXPECT_TRUE(caches() == before);
}

}  // namespace
}  // namespace zav::test

/*
 * Checks the converters that the factory hands out for EPSG codes and definition texts, in both
 * directions. Points go in as longitude, latitude in degrees; what cannot be resolved gives a null
 * converter.
 */
#include "geometry/proj_converter.h"

#include "geometry_support.h"

namespace zav::test {
namespace {

TEST(ProjConverter, AgreesWithTheRegistryInBothDirections) {
  const auto factory = MakeRef<TProjConverterFactory>();
  // Each row holds the code, longitude, latitude, X and Y. The tolerance of 5e-9 degrees on the
  // way back is about half a millimetre along a meridian.
  for (const auto& row : ReadTable("registry.txt")) {
    SCOPED_TRACE(row[0]);
    const auto converter = factory->GetByEPSG(static_cast<int32_t>(row[0]));
    ASSERT_TRUE(converter);
    EXPECT_THAT(converter->LonLat2XY({row[1], row[2]}), IsNear({row[3], row[4]}, 0.001));
    EXPECT_THAT(converter->XY2LonLat({row[3], row[4]}), IsNear({row[1], row[2]}, 5e-9));
  }
}

TEST(ProjConverter, GeographicSystemsAnswerRadians) {
  for (const int32_t epsg : {4269, 4326}) {
    const auto converter = MakeRef<TProjConverterFactory>()->GetByEPSG(epsg);
    ASSERT_TRUE(converter);
    // Geographic systems have no plane, so the "XY" side is the same angle in radians: 90 degrees
    // is pi/2.
    EXPECT_THAT(converter->LonLat2XY({90, -45}), IsNear({1.5707963267949, -0.78539816339745}, 1e-12));
    EXPECT_THAT(converter->XY2LonLat({1.5707963267949, -0.78539816339745}), IsNear({90, -45}, 1e-10));
  }
}

TEST(ProjConverter, TakesCodesAndDefinitionsAsText) {
  const auto factory = MakeRef<TProjConverterFactory>();
  for (const char* text : {"epsg:3395", "+proj=merc +ellps=WGS84"}) {
    const auto converter = factory->GetByInitString(text);
    ASSERT_TRUE(converter) << text;
    // Compared without a tolerance: the code in lower case and the spelt-out definition must lead
    // to the very same arithmetic.
    EXPECT_EQ(converter->LonLat2XY({10, 60}), factory->GetByEPSG(3395)->LonLat2XY({10, 60}));
    // A latitude beyond the pole answers infinity instead of failing.
    EXPECT_EQ(converter->LonLat2XY({0, 100}).Y, kInfinity);
  }
  for (const char* text : {"", "EPSG:abc", "EPSG:9999", "EPSG:2462", "EPSG:2523", "EPSG:32661", "+proj=unheard_of"}) {
    EXPECT_FALSE(factory->GetByInitString(text)) << text;
  }
}

TEST(ProjConverter, AnswersNilWithoutTheLibrary) {
  const auto factory = MakeRef<TProjConverterFactory>("missing.dll");
  // The factory itself is still built; the failed load shows only here, as null for a code that
  // resolves in the tests above.
  EXPECT_FALSE(factory->GetByEPSG(3395));
  EXPECT_FALSE(factory->GetByInitString("+proj=merc +R=1"));
}

}  // namespace
}  // namespace zav::test

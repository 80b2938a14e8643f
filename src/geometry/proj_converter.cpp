/*
 * Turns an EPSG code or a definition text into a converter that calls PROJ through function
 * pointers bound at run time. The factory looks the code up in a small table, loads the library on
 * first need and hands the shared holder to each new converter. A converter owns its PROJ context
 * and projection, and its two directions go through one locked call.
 */
#include "geometry/proj_converter.h"

#include <proj.h>

#include "core/text/format.h"
#include "core/text/number_text.h"
#include "core/text/text.h"
#include "geometry/datum.h"
#include "platform/library.h"

namespace zav {

// The loaded library and its entry points.
class TProjDLLHolder final : public IInterface {
 public:
  // False when the library is missing or incomplete.
  bool Load(const std::string& name) {
    // The chain stops at the first name that fails to bind and leaves the later pointers null, so
    // the holder may be used only after a true result.
    library_ = platform::Library::LoadByName(name);
    return library_ && library_->Bind(context_create, "proj_context_create") &&
           library_->Bind(context_destroy, "proj_context_destroy") && library_->Bind(log_func, "proj_log_func") &&
           library_->Bind(create, "proj_create") && library_->Bind(destroy, "proj_destroy") &&
           library_->Bind(trans, "proj_trans");
  }

  // The pointer types are taken from the declarations in proj.h, so the compiler checks each call
  // against them.
  decltype(&proj_context_create) context_create = nullptr;
  decltype(&proj_context_destroy) context_destroy = nullptr;
  decltype(&proj_log_func) log_func = nullptr;
  decltype(&proj_create) create = nullptr;
  decltype(&proj_destroy) destroy = nullptr;
  decltype(&proj_trans) trans = nullptr;

 private:
  std::unique_ptr<platform::Library> library_;
};

namespace {

// Central meridians past 180 continue from the west: 183 becomes -177.
std::string GaussKruger(int32_t meridian) {
  return Format("+proj=tmerc +lat_0=0 +lon_0=%d +k=1 +x_0=500000 +y_0=0 +ellps=krass +units=m +no_defs",
                meridian > 180 ? meridian - 360 : meridian);
}

std::string Mercator(const char* datum) {
  return Format("+proj=merc +lon_0=0 +k=1 +x_0=0 +y_0=0 %s +units=m +no_defs", datum);
}

// Empty for an unknown code.
std::string DefinitionOf(int32_t epsg) {
  // Zones are six degrees wide here: 2463 has its meridian at 21, 2464 at 27, and 2491 at 189,
  // which is written as -171.
  if (epsg >= 2463 && epsg <= 2491) return GaussKruger((epsg - 2463) * 6 + 21);
  // The same zones without a number prefix start at 9, so 2492 gives 9 and 2522 gives 189, again
  // -171.
  if (epsg >= 2492 && epsg <= 2522) return GaussKruger((epsg - 2492) * 6 + 9);
  if (epsg >= 32601 && epsg <= 32660) {
    // 32637 is zone 37.
    return Format("+proj=utm +zone=%d +ellps=WGS84 +datum=WGS84 +units=m +no_defs", epsg - 32600);
  }
  switch (epsg) {
    case 3395:
      return Mercator("+ellps=WGS84 +datum=WGS84");
    case 3785:
      return Mercator("+a=6378137 +b=6378137 +towgs84=0,0,0,0,0,0,0");
    case 53004:
      return Mercator("+a=6371000 +b=6371000");
    case 4269:
      return "+proj=longlat +ellps=GRS80 +datum=NAD83 +no_defs";
    case 4326:
      return "+proj=longlat +ellps=WGS84 +datum=WGS84 +no_defs";
    default:
      return "";
  }
}

// PROJ lets one thread at a time use a context and what was made in it, so each converter has its own, under a lock.
class TProjConverterByDll final : public IProjConverter {
 public:
  TProjConverterByDll(Ref<TProjDLLHolder> proj, const std::string& definition)
      : proj_(std::move(proj)), context_(proj_->context_create(), proj_->context_destroy) {
    // Without a context the projection stays null, and IsAccepted reports both failures alike.
    if (!context_) return;
    proj_->log_func(context_.get(), nullptr, [](void*, int, const char*) {});  // Or it writes to the console.
    // Without this switch PROJ takes "+towgs84" as an order to change the datum too: 20 km off on a sphere.
    projection_.reset(proj_->create(context_.get(), (definition + " +break_cs2cs_recursion").c_str()));
  }

  bool IsAccepted() const { return projection_ != nullptr; }

  TDoublePoint LonLat2XY(TDoublePoint lon_lat) const override {
    // PROJ works with angles in radians, while the interface speaks degrees; XY2LonLat converts
    // the other way after the call.
    return Transform(PJ_FWD, {lon_lat.X * kRadiansPerDegree, lon_lat.Y * kRadiansPerDegree});
  }
  TDoublePoint XY2LonLat(TDoublePoint xy) const override {
    const TDoublePoint radians = Transform(PJ_INV, xy);
    return {radians.X / kRadiansPerDegree, radians.Y / kRadiansPerDegree};
  }

 private:
  TDoublePoint Transform(PJ_DIRECTION direction, TDoublePoint point) const {
    // A transformation can change the state of the projection object, such as its error code, so
    // even this const method needs the exclusive lock.
    WriteLock lock(lock_);
    const PJ_COORD result = proj_->trans(projection_.get(), direction, PJ_COORD{{point.X, point.Y, 0, 0}});
    return {result.v[0], result.v[1]};
  }

  // The order of the members matters. This one is set first because the initialisers below call
  // through it, and it is released last because both deleters are functions inside the library.
  const Ref<TProjDLLHolder> proj_;
  const Ref<IReadWriteSync> lock_ = MakeSyncSRWOrCS();
  const std::unique_ptr<PJ_CONTEXT, decltype(&proj_context_destroy)> context_;
  std::unique_ptr<PJ, decltype(&proj_destroy)> projection_{nullptr, proj_->destroy};
};

}  // namespace

TProjConverterFactory::TProjConverterFactory(std::string library_name) : library_name_(std::move(library_name)) {}
TProjConverterFactory::~TProjConverterFactory() = default;

Ref<IProjConverter> TProjConverterFactory::GetByEPSG(int32_t epsg) { return Build(DefinitionOf(epsg)); }

Ref<IProjConverter> TProjConverterFactory::GetByInitString(std::string_view text) {
  constexpr std::string_view kPrefix = "EPSG:";
  // "EPSG:3395" goes through the table as 3395. When no number follows the prefix, the whole text
  // is treated as a definition.
  const auto epsg = StartsText(text, kPrefix) ? TryStrToInt(text.substr(kPrefix.size())) : std::nullopt;
  return epsg ? GetByEPSG(*epsg) : Build(std::string(text));
}

Ref<IProjConverter> TProjConverterFactory::Build(const std::string& definition) {
  // An empty definition, which is what an unknown code yields, returns before the library is even
  // tried.
  const Ref<TProjDLLHolder> holder = definition.empty() ? nullptr : Holder();
  if (!holder) return nullptr;
  auto converter = MakeRef<TProjConverterByDll>(holder, definition);
  if (!converter->IsAccepted()) return nullptr;
  return converter;
}

Ref<TProjDLLHolder> TProjConverterFactory::Holder() {
  // Held during the load as well, so a second thread waits for the outcome instead of seeing the
  // flag set and no holder yet.
  WriteLock lock(lock_);
  // The flag is raised before the attempt, so a failure is remembered too and later calls return
  // nil at once.
  if (!std::exchange(load_tried_, true)) {
    // The holder is kept only after a complete load; otherwise it is released here, along with
    // whatever it had opened.
    if (auto holder = MakeRef<TProjDLLHolder>(); holder->Load(library_name_)) holder_ = std::move(holder);
  }
  return holder_;
}

}  // namespace zav

// Immutable fixes and the satellites in view at the time. Once handed on they are read from any thread without locks.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/lists/interface_list.h"
#include "core/ref.h"
#include "xml/gps_records.h"

namespace zav {

class TGPSSatelliteInfo final : public IInterface {
 public:
  TGPSSatelliteInfo(TGPSSatelliteBaseParams base, TGPSSatelliteSkyParams sky) : base_(base), sky_(sky) {}

  const TGPSSatelliteBaseParams& GetBaseParams() const { return base_; }
  const TGPSSatelliteSkyParams& GetSkyParams() const { return sky_; }

 private:
  const TGPSSatelliteBaseParams base_;
  const TGPSSatelliteSkyParams sky_;
};

using IGPSSatelliteInfo = TGPSSatelliteInfo;

// The working list of a GPS module, which guards it. Items may be nil.
class TGPSSatelliteInfoList final : public TSimpleInterfaceList<IGPSSatelliteInfo> {
 public:
  using TSimpleInterfaceList::TSimpleInterfaceList;

  // Nil outside the list.
  Ref<IGPSSatelliteInfo> GetItem(int index) const { return index >= 0 && index < GetCount() ? items_[index] : nullptr; }
  // Grows the list as needed, and ignores a negative index.
  void SetItem(int index, Ref<IGPSSatelliteInfo> item);
};

using IGPSSatelliteInfoList = TGPSSatelliteInfoList;

class TGPSSatellitesInView final : public IInterface {
 public:
  struct SatelliteParams {
    TGPSSatelliteBaseParams base;
    TGPSSatelliteSkyParams sky;
    bool in_fix = false;
  };

  // Keeps the first kMaxSatellites items of each list. Either may be null.
  TGPSSatellitesInView(const IGPSSatelliteInfoList* gp, const IGPSSatelliteInfoList* gl);

  // For the builder alone, before anyone else sees the object.
  void SetFixSatellites(const TGPSFixSatellites& fix) { fix_ = fix; }
  const TGPSFixSatellites* GetFixSatellitesPtr() const { return &fix_; }

  int GetCount(std::string_view talker) const { return static_cast<int>(lists_[TalkerIndex(talker)].size()); }
  int GetFixCount(std::string_view talker) const { return fix_.Of(talker).CountSatellites(); }
  int GetCountForAllTalkerIDs(bool only_in_fix) const;
  // Nil for a talker without satellites. Otherwise an index outside its list raises.
  Ref<IGPSSatelliteInfo> GetItem(int index, std::string_view talker) const;
  std::optional<SatelliteParams> GetAllSatelliteParams(int index, std::string_view talker) const;
  // Moves `talker`, empty at first, on to the next one that has satellites.
  bool EnumerateTalkerID(std::string& talker) const;

 private:
  std::array<std::vector<Ref<IGPSSatelliteInfo>>, 2> lists_;
  TGPSFixSatellites fix_;
};

using IGPSSatellitesInView = TGPSSatellitesInView;

class TGPSPositionStatic final : public IInterface {
 public:
  struct TracksParams {
    const TGPSPositionRecord* record;
    const TGPSFixSatellites* fix;  // Null for a position without satellites.
  };

  TGPSPositionStatic(const TGPSPositionRecord& record, Ref<IGPSSatellitesInView> satellites)
      : record_(record), satellites_(std::move(satellites)) {}

  const TGPSPositionRecord& GetPosParams() const { return record_; }
  TracksParams GetTracksParams() const {
    return {&record_, satellites_ ? satellites_->GetFixSatellitesPtr() : nullptr};
  }
  // May be nil.
  const Ref<IGPSSatellitesInView>& GetSatellites() const { return satellites_; }

 private:
  const TGPSPositionRecord record_;
  const Ref<IGPSSatellitesInView> satellites_;
};

using IGPSPosition = TGPSPositionStatic;

class TGPSPositionFactory final : public IInterface {
 public:
  static Ref<IGPSSatelliteInfo> BuildSatelliteInfo(TGPSSatelliteBaseParams base, TGPSSatelliteSkyParams sky) {
    return MakeRef<TGPSSatelliteInfo>(base, sky);
  }
  static Ref<IGPSSatellitesInView> BuildSatellitesInView(const Ref<IGPSSatelliteInfoList>& gp,
                                                         const Ref<IGPSSatelliteInfoList>& gl) {
    return MakeRef<TGPSSatellitesInView>(gp.get(), gl.get());
  }
  static Ref<IGPSPosition> BuildPosition(const TGPSPositionRecord& record, Ref<IGPSSatellitesInView> satellites) {
    return MakeRef<TGPSPositionStatic>(record, std::move(satellites));
  }

  const Ref<IGPSSatellitesInView>& GetSatellitesInViewEmpty() const { return empty_->GetSatellites(); }
  const Ref<IGPSPosition>& GetPositionEmpty() const { return empty_; }

 private:
  const Ref<IGPSPosition> empty_ = BuildPosition({}, BuildSatellitesInView(nullptr, nullptr));
};

using IGPSPositionFactory = TGPSPositionFactory;

}  // namespace zav

// How a downloaded picture is cropped, and cut into tiles. Immutable.
#pragma once

#include <string>

#include "core/point.h"
#include "core/ref.h"

namespace zav {

class TTilePostDownloadCropConfigStatic final : public IInterface {
 public:
  struct Cut {
    TPoint count;  // Pieces across and down.
    TPoint size;   // In pixels.
    TPoint tile;   // The piece to keep.
    bool save_tne = false;
    std::string to_skip;  // Pieces as "(x,y)"; a negative y counts from the end.
  };

  // A rectangle or a cut that makes no sense switches that step off, and all its values read as zero.
  TTilePostDownloadCropConfigStatic(TRect crop_rect, const Cut& cut);

  bool GetIsCropOnDownload() const { return !crop_rect_.IsEmpty(); }
  TRect GetCropRect() const { return crop_rect_; }
  bool GetIsCutOnDownload() const { return is_cut_; }
  TPoint GetCutCount() const { return cut_.count; }
  TPoint GetCutSize() const { return cut_.size; }
  TPoint GetCutTile() const { return cut_.tile; }
  bool GetCutSaveTne() const { return cut_.save_tne; }
  bool IsCutTileToSkip(TPoint piece, TPoint grid) const;

 private:
  const TRect crop_rect_;
  const bool is_cut_;
  const Cut cut_;
};

using ITilePostDownloadCropConfigStatic = TTilePostDownloadCropConfigStatic;

}  // namespace zav

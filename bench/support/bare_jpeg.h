// The floor of loading a JPEG tile: the library's own calls, straight into rows that are ready.
#pragma once

#include <cstdint>
#include <cstdio>  // jpeglib.h names FILE without including it.
#include <span>
#include <vector>
// After cstdio.
#include <jpeglib.h>

namespace bench {

// Decodes square images of one size as BGRA, all into the same pixels.
class BareJpegDecoder {
 public:
  explicit BareJpegDecoder(size_t side) : pixels(side * side) {
    for (size_t y = 0; y < side; ++y) rows_.push_back(reinterpret_cast<JSAMPROW>(&pixels[y * side]));
  }

  void Decode(std::span<const uint8_t> bytes) {
    jpeg_error_mgr errors;
    jpeg_decompress_struct info;
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes.data(), bytes.size());
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_EXT_BGRA;
    jpeg_start_decompress(&info);
    while (info.output_scanline < info.output_height) {
      jpeg_read_scanlines(&info, &rows_[info.output_scanline], info.output_height - info.output_scanline);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
  }

  std::vector<uint32_t> pixels;

 private:
  std::vector<JSAMPROW> rows_;
};

}  // namespace bench

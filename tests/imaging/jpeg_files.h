// JPEGs written through the library's own encoder with any scans that it takes, and the bytes of a scan repeated, as
// a hostile file repeats them: for the codec's tests and for those through the DLL.
#pragma once

#include <cstdio>  // jpeglib.h names FILE without including it.
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

// After cstdio.
#include <jpeglib.h>

namespace zav::test {

struct JpegPlan {
  int width = 16;
  int height = 16;
  int components = 1;  // Grey or YCbCr, at full resolution.
  bool arithmetic = false;
  // None: one sequential scan of every component. Progressive as soon as one has a band other than 0 to 63.
  std::vector<jpeg_scan_info> scans;
  enum Content {
    kPicture,
    // Each block holds only its last coefficient, at 1, which costs the decoder the most for the fewest bytes.
    kLastCoefficient,
    // Each block holds nothing, which costs the fewest bytes.
    kFlat,
  } content = kPicture;
};

// A progressive script that sends the mean of each block, then each coefficient of each component alone, in the first
// of its bits and then in each of `refinements` further ones.
inline std::vector<jpeg_scan_info> EachCoefficientAlone(int components, int refinements) {
  const int all = components == 3 ? 3 : 1;
  std::vector<jpeg_scan_info> scans{{all, {0, 1, 2}, 0, 0, 0, refinements > 0 ? 1 : 0}};
  for (int component = 0; component < components; ++component) {
    for (int coefficient = 1; coefficient < DCTSIZE2; ++coefficient) {
      scans.push_back({1, {component}, coefficient, coefficient, 0, refinements});
      for (int bit = refinements; bit > 0; --bit)
        scans.push_back({1, {component}, coefficient, coefficient, bit, bit - 1});
    }
  }
  if (refinements > 0) scans.push_back({all, {0, 1, 2}, 0, 0, 1, 0});
  return scans;
}

// The mean of each block, then all its other coefficients in one scan for each component.
inline std::vector<jpeg_scan_info> MeansThenTheRest(int components) {
  std::vector<jpeg_scan_info> scans{{components, {0, 1, 2}, 0, 0, 0, 0}};
  for (int component = 0; component < components; ++component) scans.push_back({1, {component}, 1, 63, 0, 0});
  return scans;
}

// A pattern of stripes and a ramp, which leaves something in most coefficients.
inline uint8_t Sample(int x, int y, int channel) { return static_cast<uint8_t>((x * 16 ^ y * 8) + channel * 85); }

inline std::string EncodeJpeg(const JpegPlan& plan) {
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);  // Which ends the program when the encoder refuses the plan.
  jpeg_create_compress(&info);
  unsigned char* bytes = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &bytes, &size);
  info.image_width = plan.width;
  info.image_height = plan.height;
  info.input_components = plan.components;
  info.in_color_space = plan.components == 3 ? JCS_RGB : JCS_GRAYSCALE;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 90, TRUE);
  for (int i = 0; i < plan.components; ++i) info.comp_info[i].h_samp_factor = info.comp_info[i].v_samp_factor = 1;
  info.arith_code = plan.arithmetic;
  info.optimize_coding = !plan.arithmetic;  // Codes of a bit for the commonest symbols, as for a flat picture.
  if (!plan.scans.empty()) {
    info.scan_info = plan.scans.data();
    info.num_scans = static_cast<int>(plan.scans.size());
  }
  std::vector<jvirt_barray_ptr> arrays;  // Which the encoder reads until it finishes.
  if (plan.content == JpegPlan::kPicture) {
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row(size_t{static_cast<uint32_t>(plan.width)} * plan.components);
    for (int y = 0; y < plan.height; ++y) {
      for (size_t i = 0; i < row.size(); ++i) {
        row[i] = Sample(static_cast<int>(i) / plan.components, y, static_cast<int>(i) % plan.components);
      }
      JSAMPROW rows[] = {row.data()};
      jpeg_write_scanlines(&info, rows, 1);
    }
  } else {
    for (int i = 0; i < plan.components; ++i) {
      const jpeg_component_info& component = info.comp_info[i];
      const auto width = static_cast<JDIMENSION>((plan.width + 7) / 8);
      const auto height = static_cast<JDIMENSION>((plan.height + 7) / 8);
      arrays.push_back(info.mem->request_virt_barray(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE, TRUE, width,
                                                     height, component.v_samp_factor));
    }
    info.mem->realize_virt_arrays(reinterpret_cast<j_common_ptr>(&info));
    for (int i = 0; i < plan.components; ++i) {
      for (JDIMENSION y = 0; y < static_cast<JDIMENSION>((plan.height + 7) / 8); ++y) {
        JBLOCKARRAY blocks = info.mem->access_virt_barray(reinterpret_cast<j_common_ptr>(&info), arrays[i], y, 1, TRUE);
        for (JDIMENSION x = 0; x < static_cast<JDIMENSION>((plan.width + 7) / 8); ++x) {
          std::memset(blocks[0][x], 0, sizeof(JBLOCK));
          blocks[0][x][DCTSIZE2 - 1] = plan.content == JpegPlan::kLastCoefficient ? 1 : 0;
        }
      }
    }
    jpeg_write_coefficients(&info, arrays.data());
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  std::string jpeg(reinterpret_cast<const char*>(bytes), size);
  std::free(bytes);
  return jpeg;
}

// Where the segment after the frame's header starts.
inline size_t AfterFrame(std::string_view jpeg) {
  for (size_t at = 2; at + 4 <= jpeg.size();) {
    const auto marker = static_cast<uint8_t>(jpeg[at + 1]);
    at += 2 + (static_cast<uint8_t>(jpeg[at + 2]) << 8 | static_cast<uint8_t>(jpeg[at + 3]));
    // Those of 0xC4, 0xC8 and 0xCC are tables and a reserved one.
    if ((marker & 0xF0) == 0xC0 && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) return at;
  }
  return jpeg.size();
}

// Where each scan starts, at its marker, and where the end marker is, last.
inline std::vector<size_t> ScanStarts(std::string_view jpeg) {
  std::vector<size_t> starts;
  size_t at = 2;
  while (at + 4 <= jpeg.size() && static_cast<uint8_t>(jpeg[at + 1]) != 0xD9) {
    const bool scan = static_cast<uint8_t>(jpeg[at + 1]) == 0xDA;
    if (scan) starts.push_back(at);
    at += 2 + (static_cast<uint8_t>(jpeg[at + 2]) << 8 | static_cast<uint8_t>(jpeg[at + 3]));
    // A scan's data runs to the next marker other than a restart; stuffed bytes are FF 00.
    while (scan && at + 1 < jpeg.size() &&
           (static_cast<uint8_t>(jpeg[at]) != 0xFF || jpeg[at + 1] == 0 || (jpeg[at + 1] & 0xF8) == 0xD0)) {
      ++at;
    }
  }
  starts.push_back(at);
  return starts;
}

// `jpeg` with `times` more copies of its scan number `scan` (from 0; -1 for the last) before its end.
inline std::string WithScanRepeated(const std::string& jpeg, int scan, int times) {
  const std::vector<size_t> starts = ScanStarts(jpeg);
  const size_t index = scan < 0 ? starts.size() - 2 : static_cast<size_t>(scan);
  const std::string bytes = jpeg.substr(starts[index], starts[index + 1] - starts[index]);
  std::string copies;
  for (int i = 0; i < times; ++i) copies += bytes;
  return std::string(jpeg).insert(starts.back(), copies);
}

}  // namespace zav::test

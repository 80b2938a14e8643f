#include "imaging/codecs/jpeg_codec.h"

#include <csetjmp>
#include <cstdio>  // jpeglib.h names FILE without including it.

// clang-format off
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

#include <algorithm>
#include <array>
#include <new>

#include "core/text/format.h"
#include "imaging/codecs/image_header.h"

namespace zav {
namespace {

// Turns the library's errors and warnings into exceptions. An exception must not cross its C frames, so the callbacks
// jump back into Run, which raises from there.
class ErrorTrap : public jpeg_error_mgr {
 public:
  ErrorTrap() : jpeg_error_mgr{} {
    jpeg_std_error(this);
    error_exit = [](j_common_ptr info) { Leave(info, "ERROR"); };
    output_message = [](j_common_ptr info) { Leave(info, "OUTPUT"); };
  }

  // The jump runs no destructors, so `calls` must hold no object that has one while it is in the library. The
  // library's lack of memory says nothing of the bytes, and leaves as std::bad_alloc, raised once it has been left.
  template <class Calls>
  void Run(const Calls& calls) {
    if (setjmp(return_point_) != 0) {
      if (code_ == JERR_OUT_OF_MEMORY) throw std::bad_alloc();
      throw ELibJpegException(Format("%s [%d] %s", kind_, code_, message_.data()));
    }
    calls();
  }

  // Stops the library's work from one of its callbacks, as an error of code -1.
  [[noreturn]] static void Refuse(j_common_ptr info, const char* reason) {
    auto& trap = *static_cast<ErrorTrap*>(info->err);
    std::snprintf(trap.message_.data(), trap.message_.size(), "%s", reason);
    trap.Jump("ERROR", -1);
  }

 private:
  [[noreturn]] static void Leave(j_common_ptr info, const char* kind) {
    auto& trap = *static_cast<ErrorTrap*>(info->err);
    trap.format_message(info, trap.message_.data());
    trap.Jump(kind, trap.msg_code);
  }

  [[noreturn]] void Jump(const char* kind, int code) {
    kind_ = kind;
    code_ = code;
    std::longjmp(return_point_, 1);
  }

  std::jmp_buf return_point_{};
  const char* kind_ = "";
  int code_ = 0;
  std::array<char, JMSG_LENGTH_MAX> message_{};
};

// A compressor or decompressor, with everything that the library has allocated for it.
template <class Struct>
class Session {
 public:
  Session() { info.err = &errors; }
  ~Session() { jpeg_destroy(reinterpret_cast<j_common_ptr>(&info)); }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  ErrorTrap errors;
  Struct info{};
};

// What the library may spend on a picture, in coefficients decoded for each of its blocks. Every scan passes over all
// the blocks of its components and decodes its band of coefficients in each, so a file that repeats a scan, or sends
// its coefficients in many small bands, can cost far more than the picture. Passing a block costs the library about
// what five coefficients do, and a coefficient's further bit about twice what its first ones do. A sequential file
// costs 69 a block; one of the costliest that sound encoders write, each coefficient alone and in two bits, 832.
constexpr uint64_t kWorkPerBlock = 896;
constexpr uint64_t kWorkOfPassingABlock = 5;

// Looks at each scan before the library decodes it, and stops the file once its scans would cost more than the picture
// is worth. A sequential file sends each component once, so another scan of it is damage.
class WorkLimit : public jpeg_progress_mgr {
 public:
  WorkLimit() : jpeg_progress_mgr{} {
    progress_monitor = [](j_common_ptr info) {
      static_cast<WorkLimit*>(info->progress)->Look(*reinterpret_cast<j_decompress_ptr>(info));
    };
  }

 private:
  // The blocks that one scan of every component passes over, with the edges that fill its last units.
  static uint64_t BlocksOf(const jpeg_decompress_struct& info) {
    const uint64_t unit_width = uint64_t{DCTSIZE} * info.max_h_samp_factor;
    uint64_t blocks_per_unit = 0;
    for (int i = 0; i < info.num_components; ++i) {
      blocks_per_unit += uint64_t{static_cast<uint32_t>(info.comp_info[i].h_samp_factor)} *
                         static_cast<uint32_t>(info.comp_info[i].v_samp_factor);
    }
    return (info.image_width + unit_width - 1) / unit_width * info.total_iMCU_rows * blocks_per_unit;
  }

  // Called in every scan, at least once before its data.
  void Look(const jpeg_decompress_struct& info) {
    if (info.input_scan_number == scan_) return;
    scan_ = info.input_scan_number;
    uint64_t band = DCTSIZE2;
    if (info.progressive_mode) {
      band = std::max(info.Se - info.Ss + 1, 1);
      if (info.Ah != 0) band *= 2;
    } else {
      for (int i = 0; i < info.comps_in_scan; ++i) {
        const int component = info.cur_comp_info[i]->component_index;
        if (sent_[component]) Refuse(info, "Jpeg sends a component in more than one of its sequential scans");
        sent_[component] = true;
      }
    }
    spent_ += uint64_t{info.MCUs_per_row} * info.MCU_rows_in_scan * static_cast<uint32_t>(info.blocks_in_MCU) *
              (band + kWorkOfPassingABlock);
    if (spent_ > kWorkPerBlock * BlocksOf(info)) Refuse(info, "Jpeg asks more work of the decoder than its picture");
  }

  [[noreturn]] static void Refuse(const jpeg_decompress_struct& info, const char* reason) {
    ErrorTrap::Refuse(reinterpret_cast<j_common_ptr>(const_cast<jpeg_decompress_struct*>(&info)), reason);
  }

  int scan_ = 0;
  uint64_t spent_ = 0;
  std::array<bool, MAX_COMPONENTS> sent_{};
};

class TJpegReader : private Session<jpeg_decompress_struct> {
 public:
  explicit TJpegReader(JpegAllocationCheck allocation_check) : allocation_check_(allocation_check) {}

  // The library reads `bytes` in place, and warns when they end too early.
  TPoint ReadHeader(ByteSpan bytes) {
    errors.Run([&] {
      jpeg_create_decompress(&info);
      if (allocation_check_) CheckAllocations();
      info.progress = &work_;
      jpeg_mem_src(&info, bytes.data(), bytes.size());
      if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) throw Exception("Jpeg open error!");
    });
    return {static_cast<int32_t>(info.image_width), static_cast<int32_t>(info.image_height)};
  }

  void Decompress(WritableBitmap& bitmap) {
    errors.Run([&] {
      info.out_color_space = JCS_EXT_BGRA;
      jpeg_start_decompress(&info);
      while (info.output_scanline < info.output_height) ReadRows(bitmap);
      jpeg_finish_decompress(&info);
    });
  }

 private:
  // Given room for all the rows that it upsamples at once, the library needs no spare row of its own.
  void ReadRows(WritableBitmap& bitmap) {
    std::array<JSAMPROW, MAX_SAMP_FACTOR> rows{};
    const JDIMENSION count = std::min<JDIMENSION>(rows.size(), info.output_height - info.output_scanline);
    for (JDIMENSION i = 0; i < count; ++i) {
      rows[i] = reinterpret_cast<JSAMPROW>(bitmap.WritableRow(static_cast<int>(info.output_scanline + i)).data());
    }
    if (jpeg_read_scanlines(&info, rows.data(), count) == 0) throw Exception("Jpeg decompress error!");
  }

  // A refused block fails as one that the system has not: by the library's error of its lack of memory.
  void CheckAllocations() {
    info.client_data = this;
    allocate_small_ = info.mem->alloc_small;
    allocate_large_ = info.mem->alloc_large;
    info.mem->alloc_small = [](j_common_ptr info, int pool, size_t size) {
      return Checked(info, size)->allocate_small_(info, pool, size);
    };
    info.mem->alloc_large = [](j_common_ptr info, int pool, size_t size) {
      return Checked(info, size)->allocate_large_(info, pool, size);
    };
  }

  static TJpegReader* Checked(j_common_ptr info, size_t size) {
    auto* reader = static_cast<TJpegReader*>(info->client_data);
    if (!reader->allocation_check_(size)) ERREXIT1(info, JERR_OUT_OF_MEMORY, 0);
    return reader;
  }

  const JpegAllocationCheck allocation_check_;
  decltype(jpeg_memory_mgr::alloc_small) allocate_small_ = nullptr;
  decltype(jpeg_memory_mgr::alloc_large) allocate_large_ = nullptr;
  WorkLimit work_;
};

// Collects the library's output.
class Destination : public jpeg_destination_mgr {
 public:
  Destination() : jpeg_destination_mgr{} {
    init_destination = [](j_compress_ptr info) { Of(info).Flush(info, 0); };
    empty_output_buffer = [](j_compress_ptr info) -> boolean {
      Of(info).Flush(info, kBufferSize);
      return TRUE;
    };
    term_destination = [](j_compress_ptr info) { Of(info).Flush(info, kBufferSize - info->dest->free_in_buffer); };
  }

  std::vector<uint8_t> TakeBytes() { return std::move(bytes_); }

 private:
  static constexpr size_t kBufferSize = 4096;

  static Destination& Of(j_compress_ptr info) { return *static_cast<Destination*>(info->dest); }

  void Flush(j_compress_ptr info, size_t count) {
    if (!IgnoreErrors([&] { bytes_.insert(bytes_.end(), buffer_.data(), buffer_.data() + count); })) {
      ERREXIT1(info, JERR_OUT_OF_MEMORY, 0);
    }
    next_output_byte = buffer_.data();
    free_in_buffer = kBufferSize;
  }

  std::array<uint8_t, kBufferSize> buffer_{};
  std::vector<uint8_t> bytes_;
};

class TJpegWriter : private Session<jpeg_compress_struct> {
 public:
  std::vector<uint8_t> Compress(const IBitmap32Static& bitmap, int quality) {
    const TPoint size = bitmap.GetSize();
    CheckSize(size);
    errors.Run([&] {
      jpeg_create_compress(&info);
      info.dest = &destination_;
      info.image_width = size.X;
      info.image_height = size.Y;
      info.input_components = sizeof(TColor32);
      info.in_color_space = JCS_EXT_BGRA;
      jpeg_set_defaults(&info);
      jpeg_set_quality(&info, quality, TRUE);
      jpeg_start_compress(&info, TRUE);
      for (int y = 0; y < size.Y; ++y) {
        auto* row = reinterpret_cast<JSAMPROW>(const_cast<TColor32*>(bitmap.Row(y).data()));
        if (jpeg_write_scanlines(&info, &row, 1) != 1) throw Exception("Jpeg compression error!");
      }
      jpeg_finish_compress(&info);
    });
    return destination_.TakeBytes();
  }

 private:
  static void CheckSize(TPoint size) {
    constexpr int kLimit = 65536;
    if (size.X >= kLimit || size.Y >= kLimit) {
      throw ELibJpegException(
          Format("OutPut resolution is too big for JPEG format!\r\nOutPutWidht = %d (max = %d)\r\nOutPutHeight = %d "
                 "(max = %d)",
                 size.X, kLimit, size.Y, kLimit));
    }
    if (size.X <= 0 || size.Y <= 0) throw ELibJpegException("Set output resolution first!");
  }

  Destination destination_;
};

}  // namespace

Ref<IBitmap32Static> TLibJpegTileLoader::Load(const IBinaryData& data) const {
  const TimedOperation timed(counter_);
  TJpegReader reader(allocation_check_);
  const TPoint size = reader.ReadHeader(data.Bytes());
  // The library would take memory for whatever size the frame claims, and so would the bitmap.
  if (!HasRoomForJpegPixels(size.X, size.Y, data.Bytes())) {
    throw ELibJpegException(Format("Jpeg claims more pixels than it holds: %d x %d in %d bytes", size.X, size.Y,
                                   static_cast<int>(data.Size())));
  }
  Ref<WritableBitmap> bitmap = bitmap_factory_->BuildEmpty(size);
  reader.Decompress(*bitmap);
  return bitmap;
}

Ref<IBinaryData> TLibJpegTileSaver::Save(const IBitmap32Static& bitmap) const {
  const TimedOperation timed(counter_);
  return TBinaryDataByMemStream::CreateWithOwnedStream(TJpegWriter().Compress(bitmap, quality_));
}

}  // namespace zav

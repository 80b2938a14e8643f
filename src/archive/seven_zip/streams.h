// Our streams as the library sees them.
#pragma once

#include "archive/archive_stream.h"
#include "archive/seven_zip/abi.h"

namespace zav::seven_zip {

// Joins a stream of ours to the interface that the library calls. The stream is referenced, not
// owned, and must outlive the adapter.
template <class Interface, class Base, class Stream>
class SeekableStream : public Callback<Interface, Base> {
 public:
  explicit SeekableStream(Stream& stream) : stream_(stream) {}

  Result ZAV_STDCALL Seek(int64_t offset, uint32_t origin, uint64_t* position) final {
    const Result result = Run([&] { stream_.Seek(offset, static_cast<int>(origin)); });
    // The position is reported after a failed seek too, and is then wherever the stream stands.
    if (position) *position = stream_.Position();
    return result;
  }

 protected:
  // Turns a failure inside the body into kFailed, since an exception must not unwind through the
  // library.
  Result Run(auto&& body) { return stream_.Try(body) ? kOk : kFailed; }

  Stream& stream_;
};

class InStream final : public SeekableStream<IInStream, ISequentialInStream, ArchiveInput> {
 public:
  using SeekableStream::SeekableStream;

  Result ZAV_STDCALL Read(void* buffer, uint32_t size, uint32_t* processed) override {
    uint32_t count = 0;
    const Result result = Run([&] { count = stream_.Read(buffer, size); });
    // Fewer bytes than asked for is no failure: the count tells the library how far it got. If
    // reading raises, the count stays 0.
    if (processed) *processed = count;
    return result;
  }
};

class OutStream final : public SeekableStream<IOutStream, ISequentialOutStream, ArchiveOutput> {
 public:
  using SeekableStream::SeekableStream;

  Result ZAV_STDCALL Write(const void* buffer, uint32_t size, uint32_t* processed) override {
    const Result result = Run([&] { stream_.Write(buffer, size); });
    // Either the whole block counts as written or none of it.
    if (processed) *processed = result == kOk ? size : 0;
    return result;
  }
  Result ZAV_STDCALL SetSize(uint64_t size) override {
    return Run([&] { stream_.SetSize(size); });
  }
};

}  // namespace zav::seven_zip

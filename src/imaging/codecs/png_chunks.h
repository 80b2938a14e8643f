// A walk over a PNG's chunks before its decoder runs, which would take memory for whatever length a chunk claims, and
// time and memory for chunks that change nothing that is drawn.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "core/io/binary_data.h"

namespace zav {

// The bytes of a PNG as its decoder reads them: the file without the ancillary chunks that cannot change the pixels
// that are drawn, skipped as they are read, so that nothing is copied. What is kept: the signature, the first chunk,
// the critical chunks, the transparency and the gamma, the colour-space chunks beside a gamma (each can override it, or
// void it as invalid), and everything from the end chunk on; but not a chunk longer than the decoder takes of its type,
// which it would read and then ignore, or refuse as it refuses a missing one. Holds a view of the file, which must
// outlive it. Not for two threads at once.
class PngForDecoder {
 public:
  // Nothing for a file that the decoder would refuse by its chunks alone: a chunk that claims more bytes than the file
  // has left, a type of no four letters, or a critical type that the decoder does not know. A last chunk that is cut
  // short, and a few bytes after the last whole one, are the decoder's to find.
  static std::optional<PngForDecoder> Of(ByteSpan file);

  // Of the bytes that the decoder reads; the file's start, as far as that, is the same.
  size_t Size() const { return size_; }
  size_t Position() const { return position_; }
  // Copies up to `into.size()` bytes from the position on, and moves past them. Returns how many.
  size_t Read(std::span<uint8_t> into) { return Move(into.size(), into.data()); }
  // Anywhere, also past the end, where nothing is read.
  void Seek(size_t position);

 private:
  PngForDecoder(ByteSpan file, size_t walk_end, bool has_gamma);

  uint32_t LengthAt(size_t chunk) const;
  size_t NextAfter(size_t chunk) const;
  bool IsLeftOut(size_t chunk) const;
  void Restart();
  // Skips the chunks left out at a boundary between two pieces.
  void Advance();
  // Copies into `into` unless it is null.
  size_t Move(size_t count, uint8_t* into);

  ByteSpan file_;
  size_t walk_end_;  // In the file: the end chunk, or the bytes too few for a chunk's head, where the walk stops.
  bool has_gamma_;
  size_t size_ = 0;
  size_t position_ = 0;
  size_t at_ = 0;         // In the file, where the position is, unless past the end.
  size_t piece_end_ = 0;  // In the file, where the kept bytes at `at_` end, at the start of a chunk or at the end.
};

}  // namespace zav

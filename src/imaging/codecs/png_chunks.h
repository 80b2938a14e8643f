// A walk over a PNG's chunks before its decoder runs, which would take memory for whatever length a chunk claims and
// unpack every compressed text.
#pragma once

#include <optional>
#include <string>

#include "core/io/binary_data.h"

namespace zav {

// Nothing when a chunk claims more bytes than the file has left. Otherwise the bytes for the decoder: the file itself,
// or, when it has text chunks, which no tile needs, a copy without them in `rewritten`.
std::optional<ByteSpan> PngForDecoder(ByteSpan file, std::string& rewritten);

}  // namespace zav

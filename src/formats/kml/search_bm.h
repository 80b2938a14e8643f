// Finds a fixed text in bytes, by Boyer-Moore-Horspool. Immutable, and so safe from any thread.
#pragma once

#include <algorithm>
#include <functional>
#include <string_view>

#include "core/exception.h"

namespace zav {

class TSearchBM {
 public:
  // The pattern has 1 to 254 bytes and must outlive the searcher.
  explicit TSearchBM(std::string_view pattern) : searcher_(pattern.begin(), pattern.end()) {
    Assert(!pattern.empty() && pattern.size() < 255);
  }

  // The offset of the first match, or npos.
  size_t Search(std::string_view text) const {
    const auto match = std::search(text.begin(), text.end(), searcher_);
    return match == text.end() ? std::string_view::npos : match - text.begin();
  }

 private:
  std::boyer_moore_horspool_searcher<std::string_view::const_iterator> searcher_;
};

}  // namespace zav

/*
 * Builds sentences with their checksums, checks received ones, and cuts a byte stream into
 * sentences. SentenceCutter hands out text in the form CheckSentence takes, without "$" and line
 * end. It does not check the content, so stray text between two delimiters is passed on too.
 */
#include "gps/nmea/sentence.h"

#include <charconv>
#include <utility>

#include "core/text/number_text.h"

namespace zav {
namespace {

uint8_t Checksum(std::string_view body) {
  uint8_t sum = 0;
  for (const char c : body) sum ^= static_cast<uint8_t>(c);
  return sum;
}

}  // namespace

std::string BuildSentence(std::string_view body) {
  return "$" + std::string(body) + "*" + IntToHex(Checksum(body), 2) + "\r\n";
}

std::string BuildQueryBody(std::string_view sender, std::string_view talker, std::string_view sentence_id) {
  // Sender "EI", talker "GP" and sentence "GSA" give "EIGPQ,GSA".
  return std::string(sender).append(talker).append("Q,").append(sentence_id);
}

std::optional<std::string_view> CheckSentence(std::string_view sentence) {
  // For text of line ends alone the search gives npos, and npos + 1 is 0, which leaves an empty
  // sentence.
  sentence = sentence.substr(0, sentence.find_last_not_of("\r\n") + 1);
  const size_t star = sentence.find('*');
  const std::string_view body = sentence.substr(0, star);
  if (body.empty()) return std::nullopt;
  if (star == std::string_view::npos) return body[0] == 'P' || body[0] == 'p' ? std::optional(body) : std::nullopt;

  const std::string_view digits = sentence.substr(star + 1);
  if (digits.empty()) return body;
  unsigned stated = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), stated, 16);
  // The digits must be used up to the last one, so "4G" fails although its beginning is readable.
  const bool matches = error == std::errc() && end == digits.data() + digits.size() && stated == Checksum(body);
  return matches ? std::optional(body) : std::nullopt;
}

void SentenceCutter::Feed(std::string_view bytes, const std::function<void(std::string_view)>& take) {
  while (true) {
    const size_t end = bytes.find_first_of("$\r\n");
    // Overlong text stops growing, and is dropped when its end comes.
    if (pending_.size() <= kLongestSentence) pending_.append(bytes.substr(0, end));
    if (end == std::string_view::npos) return;
    bytes.remove_prefix(end + 1);
    // Emptied before the call, so an error raised by take does not leave this sentence in front of
    // the next.
    const std::string sentence = std::exchange(pending_, {});
    if (!sentence.empty() && sentence.size() <= kLongestSentence) take(sentence);
  }
}

}  // namespace zav

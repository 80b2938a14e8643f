// An INI file in memory: ordered sections of ordered lines, found ignoring case. Not safe for concurrent use.
//
// Comments and text before the first section are dropped. Of two sections or keys with one name the first is found.
#pragma once

#include <atomic>
#include <deque>
#include <list>
#include <string>
#include <string_view>
#include <vector>

#include "config/ini/name_index.h"
#include "core/text/text.h"
#include "core/text/text_encoding.h"

namespace zav {

class IniFile {
 public:
  // Tied to no file. `bytes` are those of a text file: in the system code page unless they have a byte-order mark.
  explicit IniFile(std::string_view bytes = {});
  // A missing file gives an empty object; one that cannot be read raises.
  static IniFile Load(std::string file_name);

  IniFile(IniFile&&) = default;
  IniFile& operator=(IniFile&&) = default;

  // A section without lines is listed, but does not exist.
  bool SectionExists(std::string_view section) const;
  std::vector<std::string> SectionNames() const;
  // A line without "=" has an empty key.
  std::vector<std::string> KeyNames(std::string_view section) const;
  // Null when missing; valid until the next change.
  const std::string* Find(std::string_view section, std::string_view key) const;

  // Raises for a line break, which would turn the rest of the text into other settings.
  void Write(std::string_view section, std::string_view key, std::string_view value);
  void DeleteKey(std::string_view section, std::string_view key);
  void DeleteSection(std::string_view section);

  // In the encoding that was read.
  std::string ToBytes() const;
  // Writes the file that was loaded, if it is missing or anything changed. A failure raises and leaves it whole.
  void Save() const;

 private:
  struct Line {
    std::string key;
    std::string value;
    bool is_pair = true;  // Otherwise `value` is the whole line.
    bool hidden = false;  // By an earlier pair with its key.
    size_t number = 0;    // In the section.
  };

  struct Section {
    void Add(Line line);
    // Numbers the lines and indexes their keys.
    void IndexLines();
    Line* Find(std::string_view key);

    std::string name;
    std::deque<Line> lines;  // Unlike nodes of their own, they keep the order of the file in memory.
    NameIndex<Line, &Line::key> by_key;
    std::atomic<size_t> next_line = 0;  // After the last one found.
  };

  Section& AddSection(std::string_view name);
  Section* FindSection(std::string_view name) const;
  Line* FindLine(std::string_view section, std::string_view key) const;

  std::string file_name_;
  TextEncoding encoding_;
  std::list<Section> sections_;
  NameIndex<Section, &Section::name> by_name_;
  bool changed_ = false;
};

}  // namespace zav

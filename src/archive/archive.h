// Archives as lists of named byte buffers. A reader or writer serves one thread at a time; names are UTF-8.
#pragma once

#include <string>
#include <string_view>

#include "core/exception.h"
#include "core/io/binary_data.h"
#include "core/ref.h"
#include "platform/clock.h"

namespace zav {

// A damaged or unsupported archive, or a missing "7z.dll".
class EArchiveError : public Exception {
 public:
  using Exception::Exception;
};

struct ArchiveItem {
  std::string name;
  Ref<IBinaryData> data;
};

// Zip names come out with "\" and are found ignoring ASCII case and the kind of separator; the other formats match
// exactly. Fetching a damaged item raises.
class IArchiveReader : public virtual IInterface {
 public:
  virtual int GetItemsCount() const = 0;
  // Nil when there is no such item.
  virtual Ref<IBinaryData> GetItemByName(std::string_view name) = 0;
  // Empty for an index outside the list.
  virtual std::string GetItemNameByIndex(int index) const = 0;
  // An item without a name, and a folder of any format but zip, gives an empty name and nil data.
  virtual ArchiveItem GetItemByIndex(int index) = 0;
};

// A writer to a file works on a temporary one, so until Finish succeeds an existing file stays as it was.
class IArchiveWriter : public virtual IInterface {
 public:
  // `date` is local time. Returns the entry's number: counted from 0 for zip, from 1 for tar and 7z.
  virtual int AddFile(const Ref<IBinaryData>& data, const std::string& name, TDateTime date) = 0;
  // Completes the archive, or raises. The last release does it too when it is still due, but reports nothing.
  virtual void Finish() = 0;
};

}  // namespace zav

// How the Berkeley DB code fails: what the library refuses, and what our own check of its pages refuses.
#pragma once

#include "core/exception.h"

namespace zav {

class EBerkeleyDBExeption : public Exception {
 public:
  using Exception::Exception;
};

// Another transaction holds a lock; the whole transaction may be tried again.
class EBerkeleyDBDeadlock : public EBerkeleyDBExeption {
 public:
  using EBerkeleyDBExeption::EBerkeleyDBExeption;
};

// Another program changed a record at each of several reads of it. It is neither found nor damaged.
class EBerkeleyDBChanging : public EBerkeleyDBExeption {
 public:
  using EBerkeleyDBExeption::EBerkeleyDBExeption;
};

}  // namespace zav

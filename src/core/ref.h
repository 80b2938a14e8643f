// Counted objects. MakeRef makes one, Ref holds it, and the last Ref to go destroys it, on whichever thread that is.
#pragma once

#include <atomic>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace zav {

template <class T>
class Ref;

// The base of every counted object. Its guards turn the classic counting faults into exceptions: a new reference to
// an object that is being destroyed, a second destruction, and destruction with references left.
class TBaseInterfacedObjectDebug {
 public:
  TBaseInterfacedObjectDebug(const TBaseInterfacedObjectDebug&) = delete;
  TBaseInterfacedObjectDebug& operator=(const TBaseInterfacedObjectDebug&) = delete;

  // The number of references; 0 once destruction has begun.
  int GetRefCount() const;

  // The one destroy path, which the last Ref takes. Raises, and destroys nothing, unless the count is 0.
  void Free() const;

 protected:
  TBaseInterfacedObjectDebug() = default;
  virtual ~TBaseInterfacedObjectDebug() = default;

  // Run when the most derived constructor has ended and before the most derived destructor starts, so virtual calls
  // work in both. An override calls its base's.
  virtual void AfterConstruction() {}
  virtual void BeforeDestruction() noexcept {}

 private:
  template <class T>
  friend class Ref;
  template <class T, class... Args>
  friend Ref<T> MakeRef(Args&&... args);
  friend class TObjectFromPoolAbstract;

  static constexpr int32_t kDestroying = -1;
  static constexpr int32_t kParked = INT32_MIN / 2;  // In a pool's free list.

  void AddRef() const {
    if (count_.fetch_add(1, std::memory_order_relaxed) < 0) [[unlikely]]
      RefuseReference();
  }
  void Release() const noexcept {
    if (count_.fetch_sub(1, std::memory_order_acq_rel) == 1) const_cast<TBaseInterfacedObjectDebug*>(this)->Dispose();
  }
  [[noreturn]] void RefuseReference() const;
  virtual void Dispose() noexcept { Free(); }

  // The first reference is the maker's, so references taken and dropped in a constructor destroy nothing.
  mutable std::atomic<int32_t> count_{1};
};

// Interfaces derive from this virtually, so that one object can implement several.
using IInterface = TBaseInterfacedObjectDebug;

// A counted reference, or nil. Like any value, one Ref must not be changed while another thread reads it.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  // Takes one more reference to an object that is already counted, such as `this`.
  Ref(T* object) : object_(object) {
    if (object_) Counted()->AddRef();
  }
  Ref(const Ref& other) : Ref(other.object_) {}
  Ref(Ref&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
  template <class U>
  requires std::convertible_to<U*, T*> Ref(const Ref<U>& other) : Ref(other.object_) {}
  template <class U>
  requires std::convertible_to<U*, T*> Ref(Ref<U>&& other)
  noexcept : object_(std::exchange(other.object_, nullptr)) {}
  ~Ref() {
    if (object_) Counted()->Release();
  }

  // The old object is released only after this Ref holds the new one.
  Ref& operator=(Ref other) noexcept {
    std::swap(object_, other.object_);
    return *this;
  }

  T* get() const { return object_; }
  T* operator->() const { return object_; }
  T& operator*() const { return *object_; }
  explicit operator bool() const { return object_ != nullptr; }

  template <class U>
  bool operator==(const Ref<U>& other) const {
    return object_ == other.get();
  }
  bool operator==(const T* other) const { return object_ == other; }

 private:
  template <class U>
  friend class Ref;
  template <class U, class... Args>
  friend Ref<U> MakeRef(Args&&... args);

  const IInterface* Counted() const { return object_; }

  T* object_ = nullptr;
};

template <class T, class... Args>
Ref<T> MakeRef(Args&&... args) {
  Ref<T> ref;
  ref.object_ = new T(std::forward<Args>(args)...);
  static_cast<IInterface*>(ref.object_)->AfterConstruction();
  return ref;
}

// The object as another of its interfaces; nil when it has no such interface or is nil.
template <class To, class From>
Ref<To> RefCast(const Ref<From>& from) {
  return dynamic_cast<To*>(from.get());
}

}  // namespace zav

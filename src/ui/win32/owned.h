#pragma once

// Small owners of the system's handles and COM pointers the window keeps, each released by
// its destructor.
#include <windows.h>

#include <utility>

namespace cardferry::ui {

template <typename Handle, BOOL(WINAPI* release)(Handle)>
class Owned {
  public:
    Owned() = default;
    explicit Owned(Handle h) : h_(h) {}
    ~Owned() { reset(); }
    Owned(Owned&& other) noexcept : h_(std::exchange(other.h_, nullptr)) {}
    Owned& operator=(Owned&& other) noexcept {
        if (this != &other) {
            reset();
            h_ = std::exchange(other.h_, nullptr);
        }
        return *this;
    }
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;

    Handle get() const { return h_; }
    void reset(Handle h = nullptr) {
        if (h_ != nullptr) release(h_);
        h_ = h;
    }

  private:
    Handle h_ = nullptr;
};

inline BOOL WINAPI delete_font(HFONT font) {
    return DeleteObject(font);
}

using OwnedFont = Owned<HFONT, delete_font>;
using OwnedIcon = Owned<HICON, DestroyIcon>;

// A COM interface pointer, released once.
template <typename T>
class ComRef {
  public:
    ComRef() = default;
    ~ComRef() {
        if (p_ != nullptr) p_->Release();
    }
    ComRef(const ComRef&) = delete;
    ComRef& operator=(const ComRef&) = delete;

    T* operator->() const { return p_; }
    T* get() const { return p_; }
    T** put() { return &p_; }

  private:
    T* p_ = nullptr;
};

}  // namespace cardferry::ui

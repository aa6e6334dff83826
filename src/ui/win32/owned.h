#pragma once

// The one way the window holds the system's handles and COM objects: small owners, each
// releasing what it holds in its destructor, movable, never copied.
#include <windows.h>

#include <objbase.h>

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
    // Gives the handle up without releasing it: the system has taken it over.
    Handle release_ownership() { return std::exchange(h_, nullptr); }

  private:
    Handle h_ = nullptr;
};

inline BOOL WINAPI delete_font(HFONT font) {
    return DeleteObject(font);
}
inline BOOL WINAPI delete_bitmap(HBITMAP bitmap) {
    return DeleteObject(bitmap);
}
inline BOOL WINAPI close_handle(HANDLE handle) {
    return handle == INVALID_HANDLE_VALUE ? TRUE : CloseHandle(handle);
}

using OwnedWindow = Owned<HWND, DestroyWindow>;
using OwnedFont = Owned<HFONT, delete_font>;
using OwnedIcon = Owned<HICON, DestroyIcon>;
using OwnedBitmap = Owned<HBITMAP, delete_bitmap>;
using OwnedMemoryDc = Owned<HDC, DeleteDC>;
using OwnedHandle = Owned<HANDLE, close_handle>;

// A window's device context (the whole screen's for no window), given back to that window.
class WindowDc {
  public:
    explicit WindowDc(HWND window) : window_(window), dc_(GetWindowDC(window)) {}
    ~WindowDc() {
        if (dc_ != nullptr) ReleaseDC(window_, dc_);
    }
    WindowDc(const WindowDc&) = delete;
    WindowDc& operator=(const WindowDc&) = delete;
    HDC get() const { return dc_; }

  private:
    HWND window_;
    HDC dc_;
};

// An object selected into a device context until this goes, then the one before it again.
class Selected {
  public:
    Selected(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
    ~Selected() { SelectObject(dc_, previous_); }
    Selected(const Selected&) = delete;
    Selected& operator=(const Selected&) = delete;

  private:
    HDC dc_;
    HGDIOBJ previous_;
};

// A text the system allocated with the COM allocator (a shell item's path).
class CoText {
  public:
    CoText() = default;
    ~CoText() { CoTaskMemFree(text_); }
    CoText(const CoText&) = delete;
    CoText& operator=(const CoText&) = delete;
    PWSTR get() const { return text_; }
    PWSTR* put() { return &text_; }

  private:
    PWSTR text_ = nullptr;
};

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

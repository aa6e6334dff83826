#pragma once

// The one way the program holds the system's handles, keys, memory and COM objects: small
// owners, each releasing what it holds in its destructor, movable, never copied. Every Windows
// file holds what it opens through these; nothing else calls CloseHandle, RegCloseKey,
// LocalFree and the like.
#include <windows.h>

#include <objbase.h>

#include <utility>

namespace cardferry {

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
    // Where the system puts a new handle (a key opened, a buffer it allocated); what this held
    // is released first.
    Handle* put() {
        reset();
        return &h_;
    }
    void reset(Handle h = nullptr) {
        if (h_ != nullptr) release(h_);
        h_ = h;
    }
    // Releases now and says whether the system accepted it (a file's close can fail).
    bool close() { return h_ == nullptr || release(std::exchange(h_, nullptr)) != 0; }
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
inline BOOL WINAPI close_key(HKEY key) {
    return RegCloseKey(key) == ERROR_SUCCESS;
}
template <typename T>
BOOL WINAPI free_local(T* memory) {
    return LocalFree(memory) == nullptr;
}

using OwnedWindow = Owned<HWND, DestroyWindow>;
using OwnedFont = Owned<HFONT, delete_font>;
using OwnedIcon = Owned<HICON, DestroyIcon>;
using OwnedBitmap = Owned<HBITMAP, delete_bitmap>;
using OwnedMemoryDc = Owned<HDC, DeleteDC>;
// A kernel handle. Its failure value is null or, from CreateFileW and the snapshots,
// INVALID_HANDLE_VALUE: `opened` tells either apart from a handle.
using OwnedHandle = Owned<HANDLE, close_handle>;
inline bool opened(const OwnedHandle& handle) {
    return handle.get() != nullptr && handle.get() != INVALID_HANDLE_VALUE;
}
using OwnedKey = Owned<HKEY, close_key>;
// Memory the system allocated with LocalAlloc for the caller (a message text, an argument list).
template <typename T>
using OwnedLocal = Owned<T*, free_local<T>>;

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

}  // namespace cardferry

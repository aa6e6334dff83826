#include "ui/win32/accessibility.h"

#include <oleacc.h>

#include <utility>

namespace cardferry::ui {

namespace {

// Windows 10's names, which these headers lack: the live region's event and the LiveSetting
// property of UI Automation with its "polite" value (said after what is being said now).
constexpr DWORD live_region_changed_event = 0x8019;  // EVENT_OBJECT_LIVEREGIONCHANGED
constexpr GUID live_setting_property = {
    0xc12bcd8e, 0x2a8e, 0x4950, {0x8a, 0xe7, 0x36, 0x25, 0x11, 0x1d, 0x58, 0xeb}};
constexpr LONG polite = 1;

// A reader's text, in the memory the reader frees. The automation library that makes it is
// loaded when a reader first asks, not at every start of the program.
BSTR reader_text(const std::wstring& text) {
    using Allocate = BSTR(WINAPI*)(const OLECHAR*);
    static const auto allocate = [] {
        const HMODULE automation = LoadLibraryW(L"oleaut32.dll");
        return automation == nullptr ? Allocate{}
                                     : reinterpret_cast<Allocate>(reinterpret_cast<void*>(
                                           GetProcAddress(automation, "SysAllocString")));
    }();
    return allocate == nullptr ? nullptr : allocate(text.c_str());
}

}  // namespace

// Names each row of the list, when a reader asks, by the row's cells: a report list view
// otherwise gives a row's first cell alone as its name.
class RowNamer : public IAccPropServer {
  public:
    RowNamer(IAccPropServices* services, std::function<std::wstring(int)> name)
        : services_(services), name_(std::move(name)) {}
    virtual ~RowNamer() = default;
    RowNamer(const RowNamer&) = delete;
    RowNamer& operator=(const RowNamer&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** out) override {
        if (out == nullptr) return E_POINTER;
        if (IsEqualIID(id, IID_IUnknown) || IsEqualIID(id, IID_IAccPropServer)) {
            *out = static_cast<IAccPropServer*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG left = --references_;
        if (left == 0) delete this;
        return left;
    }

    HRESULT STDMETHODCALLTYPE GetPropValue(const BYTE* identity, DWORD length, MSAAPROPID,
                                           VARIANT* value, BOOL* has) override {
        if (value == nullptr || has == nullptr) return E_POINTER;
        *has = FALSE;
        value->vt = VT_EMPTY;
        HWND hwnd = nullptr;
        DWORD object = 0;
        DWORD child = 0;
        if (FAILED(
                services_->DecomposeHwndIdentityString(identity, length, &hwnd, &object, &child)) ||
            child == CHILDID_SELF)
            return S_OK;
        // Child 1 is the first row.
        const std::wstring name = name_(static_cast<int>(child) - 1);
        if (name.empty()) return S_OK;
        value->vt = VT_BSTR;
        value->bstrVal = reader_text(name);
        *has = value->bstrVal != nullptr ? TRUE : FALSE;
        return S_OK;
    }

  private:
    IAccPropServices* services_;
    std::function<std::wstring(int)> name_;
    ULONG references_ = 1;
};

ScreenReaderNotes::ScreenReaderNotes(HWND status, HWND list,
                                     std::function<std::wstring(int)> row_name)
    : status_(status), list_(list) {
    IAccPropServices* services = nullptr;
    if (FAILED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                IID_IAccPropServices, reinterpret_cast<void**>(&services))) ||
        services == nullptr)
        return;
    services_ = services;
    VARIANT setting{};
    setting.vt = VT_I4;
    setting.lVal = polite;
    services->SetHwndProp(status_, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                          live_setting_property, setting);
    namer_ = new RowNamer(services, std::move(row_name));
    const MSAAPROPID name_property = PROPID_ACC_NAME;
    if (FAILED(services->SetHwndPropServer(list_, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                                           &name_property, 1, namer_, ANNO_CONTAINER))) {
        namer_->Release();
        namer_ = nullptr;
    }
}

ScreenReaderNotes::~ScreenReaderNotes() {
    IAccPropServices* services = services_;
    if (services == nullptr) return;
    const MSAAPROPID live[] = {live_setting_property};
    services->ClearHwndProps(status_, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, live, 1);
    if (namer_ != nullptr) {
        const MSAAPROPID name[] = {PROPID_ACC_NAME};
        services->ClearHwndProps(list_, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, name, 1);
        namer_->Release();
    }
    services->Release();
}

void ScreenReaderNotes::status_changed() const {
    NotifyWinEvent(live_region_changed_event, status_, OBJID_CLIENT, CHILDID_SELF);
}

}  // namespace cardferry::ui

/*
 * Takes two capabilities out of the effective set and puts them back on destruction. dropped_
 * records that the constructor really changed something, and the destructor acts only then. The
 * system calls work on the calling thread, so the object must be destroyed on the thread that made
 * it.
 */
#include "support/permissions_hold.h"

#ifndef _WIN32
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace cardferry::test {

#ifdef _WIN32

PermissionsHold::PermissionsHold() : why_not_("the Windows program's files are opened by wine") {}
PermissionsHold::~PermissionsHold() = default;

#else

namespace {

struct Capabilities {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};
};

bool get(Capabilities& caps) {
    return ::syscall(SYS_capget, &caps.header, caps.data) == 0;
}

bool set(Capabilities& caps) {
    return ::syscall(SYS_capset, &caps.header, caps.data) == 0;
}

// Both bits lie below 32, so they are found in data[0].
constexpr unsigned overriding = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);

}  // namespace

PermissionsHold::PermissionsHold() {
    Capabilities caps;
    if (!get(caps)) {
        why_not_ = "the test's capabilities cannot be read";
        return;
    }
    if ((caps.data[0].effective & overriding) == 0) return;  // an ordinary user: they hold
    caps.data[0].effective &= ~overriding;
    if (!set(caps)) {
        why_not_ = "the test cannot leave out root's right to read everything";
        return;
    }
    dropped_ = true;
}

PermissionsHold::~PermissionsHold() {
    if (!dropped_) return;
    Capabilities caps;
    if (!get(caps)) return;
    // The set is read afresh and masked with permitted, since capset refuses an effective
    // capability that is not permitted.
    caps.data[0].effective |= caps.data[0].permitted & overriding;
    set(caps);
}

#endif

}  // namespace cardferry::test

/*
 * Reads and changes Windows file access through security descriptors. withDacl fetches a file's
 * access list and hands it to a callback, which access turns into SDDL text and ownerOnly scans
 * entry by entry. currentUser gives the token's user SID, which ownerOnly compares against and
 * openToOthers grants to. readOnly toggles the read-only attribute instead.
 */
#include "tests/support/Access.h"

#include "base/PlatformWindowsText.h"

#include <vector>
#include <windows.h>
// after windows.h
#include <aclapi.h>
#include <sddl.h>

namespace testsupport {

namespace {

using platform::win::wide;

// The current user's SID, in a buffer of its own.
std::vector<unsigned char> currentUser() {
    std::vector<unsigned char> user;
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token))
        return user;
    DWORD size = 0;
    // The first call, with no buffer, only learns the size; a zero size or a failed second call
    // leaves an empty vector, which callers take as failure.
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    user.resize(size);
    if (!size || !GetTokenInformation(token, TokenUser, user.data(), size, &size))
        user.clear();
    CloseHandle(token);
    return user;
}

// The file's access list and its control flags; false when it cannot be read.
template <typename Use> bool withDacl(const std::string &path, Use use) {
    std::wstring name = wide(path);
    PACL dacl = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    // The descriptor owns the memory dacl points into, so dacl is only valid until the LocalFree
    // below.
    if (GetNamedSecurityInfoW(name.data(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, &dacl,
                              nullptr, &descriptor) != ERROR_SUCCESS)
        return false;
    SECURITY_DESCRIPTOR_CONTROL control = 0;
    DWORD revision = 0;
    GetSecurityDescriptorControl(descriptor, &control, &revision);
    const bool answer = use(descriptor, dacl, control);
    LocalFree(descriptor);
    return answer;
}

} // namespace

std::string access(const std::string &path) {
    std::string text;
    withDacl(path, [&](PSECURITY_DESCRIPTOR descriptor, PACL, SECURITY_DESCRIPTOR_CONTROL) {
        LPWSTR sddl = nullptr;
        // Converts only the access-list part of the descriptor; the system allocates the text,
        // freed below.
        if (!ConvertSecurityDescriptorToStringSecurityDescriptorW(descriptor, SDDL_REVISION_1,
                                                                  DACL_SECURITY_INFORMATION, &sddl, nullptr))
            return false;
        for (const wchar_t *c = sddl; *c; ++c)
            text += char(*c); // SDDL is ASCII
        LocalFree(sddl);
        return true;
    });
    return text;
}

bool ownerOnly(const std::string &path) {
    std::vector<unsigned char> user = currentUser();
    if (user.empty())
        return false;
    PSID me = reinterpret_cast<TOKEN_USER *>(user.data())->User.Sid;
    unsigned char systemSid[SECURITY_MAX_SID_SIZE];
    DWORD sidSize = sizeof systemSid;
    if (!CreateWellKnownSid(WinLocalSystemSid, nullptr, systemSid, &sidSize))
        return false;
    // Wine keeps a file's access in its Unix mode, and tells it back as a list that always
    // admits the system itself, which on Windows reads every file anyway: the list admits the
    // current user and nobody else but the system.
    return withDacl(path, [&](PSECURITY_DESCRIPTOR, PACL dacl, SECURITY_DESCRIPTOR_CONTROL) {
        if (!dacl)
            return false; // no list at all admits everyone
        bool mine = false;
        for (DWORD i = 0; i < dacl->AceCount; ++i) {
            void *ace = nullptr;
            if (!GetAce(dacl, i, &ace))
                return false;
            const auto *header = static_cast<ACE_HEADER *>(ace);
            // Deny entries only take access away and are passed over; any other type besides allow
            // makes the answer false.
            if (header->AceType == ACCESS_DENIED_ACE_TYPE)
                continue;
            if (header->AceType != ACCESS_ALLOWED_ACE_TYPE)
                return false;
            // The SID sits inline in the entry, starting at SidStart, not behind a pointer.
            PSID who = const_cast<DWORD *>(&static_cast<ACCESS_ALLOWED_ACE *>(ace)->SidStart);
            if (EqualSid(who, me))
                mine = true;
            else if (!EqualSid(who, systemSid))
                return false;
        }
        // An empty list, or one naming only the system, yields false: the current user must
        // appear.
        return mine;
    });
}

bool openToOthers(const std::string &path) {
    std::vector<unsigned char> user = currentUser();
    if (user.empty())
        return false;
    unsigned char everyoneSid[SECURITY_MAX_SID_SIZE];
    DWORD sidSize = sizeof everyoneSid;
    if (!CreateWellKnownSid(WinWorldSid, nullptr, everyoneSid, &sidSize))
        return false;
    // The user's entry gets full access and everyone's gets generic read, the counterpart of mode
    // 644.
    EXPLICIT_ACCESS_W entries[2] = {};
    entries[0].grfAccessPermissions = FILE_ALL_ACCESS;
    entries[0].grfAccessMode = SET_ACCESS;
    entries[0].Trustee.TrusteeForm = TRUSTEE_IS_SID;
    entries[0].Trustee.ptstrName =
        reinterpret_cast<LPWSTR>(reinterpret_cast<TOKEN_USER *>(user.data())->User.Sid);
    entries[1].grfAccessPermissions = FILE_GENERIC_READ;
    entries[1].grfAccessMode = SET_ACCESS;
    entries[1].Trustee.TrusteeForm = TRUSTEE_IS_SID;
    entries[1].Trustee.ptstrName = reinterpret_cast<LPWSTR>(everyoneSid);
    PACL acl = nullptr;
    // With no old list given, the new list holds just these two entries; the system allocates it
    // for LocalFree.
    if (SetEntriesInAclW(2, entries, nullptr, &acl) != ERROR_SUCCESS)
        return false;
    std::wstring name = wide(path);
    const DWORD rc = SetNamedSecurityInfoW(name.data(), SE_FILE_OBJECT,
                                           DACL_SECURITY_INFORMATION | UNPROTECTED_DACL_SECURITY_INFORMATION,
                                           nullptr, nullptr, acl, nullptr);
    LocalFree(acl);
    return rc == ERROR_SUCCESS;
}

std::string newFileAccess() {
    const std::string name = ".new-file-access";
    // Made in the working folder so it takes that folder's default access; if it cannot be created
    // the answer is empty.
    HANDLE h = CreateFileW(wide(name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return {};
    CloseHandle(h);
    std::string answer = access(name);
    DeleteFileW(wide(name).c_str());
    return answer;
}

bool readOnly(const std::string &path, bool on) {
    const std::wstring name = wide(path);
    const DWORD attributes = GetFileAttributesW(name.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return false;
    // Other attributes are kept; only the read-only bit is set or cleared.
    return SetFileAttributesW(name.c_str(), on ? attributes | FILE_ATTRIBUTE_READONLY
                                               : attributes & ~DWORD(FILE_ATTRIBUTE_READONLY));
}

} // namespace testsupport

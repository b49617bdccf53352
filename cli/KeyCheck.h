#pragma once
// Whether the printer's signing key pair, as kept in its memory, can still sign its files and
// be checked by whoever holds its public half.
#include "emulator/memory/Store.h"

#include <string>

namespace files {

enum class KeyFault { None, PrivateUnreadable, PublicUnreadable, Mismatch };

// None when both halves read back and the public one is the private one's.
KeyFault checkKeyPair(const memory::KeyPair &key);

} // namespace files

#!/usr/bin/env bash
# The Windows signer (Windows CNG) held against OpenSSL: a small program built with 64-bit
# mingw-w64 from the printer's own signing sources and the layout checker's verifier, run under
# wine64, its answers checked with openssl on Linux.
#   scripts/windows-ead-check.sh [build folder]     (default build-win-ead/)
# 1. Keys made by OpenSSL sign fixed bytes under CNG exactly as OpenSSL signs them.
# 2. Keys made by CNG pass `openssl pkey -check`, read and write back as the same PEM text, and
#    their signatures are OpenSSL's own for that key (so they verify).
# 3. The checker's Windows verifier accepts OpenSSL's signatures and refuses changed bytes,
#    another key and a key that is not a public key.
# Exits non-zero on any difference. EAD_CHECK_KEYS (default 6) sets how many keys each side makes;
# MINGW_CXX and WINE64 name the compiler and the wine loader.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(mkdir -p "${1:-$root/build-win-ead}" && cd "${1:-$root/build-win-ead}" && pwd)
keys=${EAD_CHECK_KEYS:-6}
cxx=${MINGW_CXX:-x86_64-w64-mingw32-g++-posix}
wine=${WINE64:-$(command -v wine64 || echo /usr/lib/wine/wine64)}
for tool in "$cxx" "$wine" openssl; do
    command -v "$tool" >/dev/null || { echo "windows-ead-check: no $tool" >&2 && exit 2; }
done
export WINEDEBUG=${WINEDEBUG:--all}
# Under wine, CNG is GnuTLS, which verifies no MD5 signature unless told to (signing needs nothing).
export GNUTLS_SYSTEM_PRIORITY_FILE=$root/scripts/wine-gnutls.conf

"$cxx" -std=c++20 -O1 -Wall -Wextra -Werror -I"$root" \
    "$root/tests/emulator/cng/EadCngCheck.cpp" "$root/emulator/files/Ead.cpp" \
    "$root/emulator/files/EadCng.cpp" "$root/emulator/files/KeyPem.cpp" \
    "$root/base/PlatformWindows.cpp" "$root/base/PlatformWindowsSystem.cpp" \
    "$root/tests/emulator/checker/EadVerify.cpp" \
    -static -lbcrypt -lcrypt32 -o "$out/EadCngCheck.exe"

work=$(mktemp -d "$out/run.XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work" # the program gets relative paths, which mean the same under wine
passed=0 failed=0
check() { # what, then a command that succeeds when it holds
    local what=$1
    shift
    if "$@"; then
        passed=$((passed + 1))
    else
        failed=$((failed + 1))
        echo "FAILED: $what" >&2
    fi
}
quiet() { "$@" >/dev/null 2>&1; }
run() { "$wine" "$out/EadCngCheck.exe" "$@" | tr -d '\r'; }
opensslEad() { # key data
    printf 'EAD%s\n' "$(openssl dgst -md5 -sign "$1" "$2" | od -An -v -tx1 | tr -d ' \n' | tr a-f A-F)"
}

# Fixed bytes: a few records with CR LF and Windows-1252 letters; and a larger file, fed in pieces.
printf 'E00ECF VIRTUAL\r\nE01 A\xe7\xfacar \xc9 Caf\xe9\r\nE02 000\r\n' >small.txt
seq 1 30000 | sed 's/^/E15 item /; s/$/\r/' >large.txt

# 1. OpenSSL's keys, CNG's signatures.
okeys=()
for i in $(seq "$keys"); do
    okeys+=("o$i.key")
    openssl genpkey -algorithm RSA -pkeyopt rsa_keygen_bits:1024 -out "o$i.key" 2>/dev/null
    openssl pkey -in "o$i.key" -pubout -out "o$i.pub"
done
for data in small.txt large.txt; do
    for i in $(seq "$keys"); do opensslEad "o$i.key" "$data"; done >"want-$data"
    run sign "$data" "${okeys[@]}" >"got-$data" || true
    check "CNG signs $data as OpenSSL does" cmp -s "want-$data" "got-$data"
done

# 2. CNG's keys, checked by OpenSSL.
mkdir cng
run make small.txt cng "$keys" >cng.lines || true
check "CNG made $keys key pairs" test "$(wc -l <cng.lines)" = "$keys"
for i in $(seq "$keys"); do
    k=cng/$i.key p=cng/$i.pub
    check "CNG key $i valid to OpenSSL" quiet openssl pkey -in "$k" -check -noout
    check "CNG key $i written as OpenSSL writes it" bash -c "openssl pkey -in '$k' | cmp -s - '$k'"
    check "CNG public key $i written as OpenSSL writes it" bash -c "openssl pkey -in '$k' -pubout | cmp -s - '$p'"
    check "CNG signature $i is OpenSSL's" test "$(sed -n "${i}p" cng.lines)" = "$(opensslEad "$k" small.txt)"
    printf '%b' "$(sed -n "${i}p" cng.lines | cut -c4- | sed 's/../\\x&/g')" >"sig$i"
    check "CNG signature $i verifies" quiet openssl dgst -md5 -verify "$p" -signature "sig$i" small.txt
done

# 3. The checker's verifier under CNG.
openssl dgst -md5 -sign o1.key large.txt | od -An -v -tx1 | tr -d ' \n' >sig.hex
{ cat large.txt && printf 'E15 one more\r\n'; } >changed.txt
check "checker verifies OpenSSL's signature" test "$(run verify large.txt o1.pub sig.hex)" = verified
check "checker refuses changed bytes" test "$(run verify changed.txt o1.pub sig.hex)" = mismatch
if [ "$keys" -gt 1 ]; then
    check "checker refuses another key" test "$(run verify large.txt o2.pub sig.hex)" = mismatch
fi
check "checker refuses a private key as the public one" test "$(run verify large.txt o1.key sig.hex)" = unreadable

echo "windows-ead-check: $passed passed, $failed failed"
[ "$failed" = 0 ]

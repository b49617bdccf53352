# Shared by the Windows scripts (sourced, not run): the functions of tolvo.h, the checks a
# Tolvo.dll must pass without being run, whether this machine runs 32-bit programs, and wine's
# prefix. The caller sets `repo` (the repository's root) and defines `fail`.

# The 82 functions, from the one list there is: the header; each with the bytes its arguments
# take on a 32-bit stack (every argument of tolvo.h is a pointer, an int32_t or a char: 4 bytes
# each), which a __stdcall function carries in its decorated name.
tolvo_functions() { # header: prints "name bytes" per function, sorted
    perl -0777 -ne 'while (/^TOLVO_API\s+(\w+)\s*\(([^)]*)\)\s*;/mg) {
            my ($name, $args) = ($1, $2);
            $args =~ s{/\*.*?\*/}{}gs;
            $args =~ s/\s+/ /g;
            my $count = ($args =~ /^\s*(void)?\s*$/) ? 0 : scalar(split /,/, $args);
            print "$name ", 4 * $count, "\n";
        }' "$1" | sort
}

# The PE format of a file (pei-i386, pei-x86-64) into pe_format_found; through `fail` unless it
# is its triplet's. (Results go in variables, not through $(...): `fail` must end the caller.)
pe_format() { # triplet, file, what it is (DLL, program)
    pe_format_found=$("$1-objdump" -f "$2" 2>/dev/null | sed -n 's/.*file format //p')
    case $1 in
    i686-*) [ "$pe_format_found" = pei-i386 ] || fail "$2 is not a 32-bit (PE32, i386) $3: ${pe_format_found:-objdump finds no i386 PE}" ;;
    x86_64-*) [ "$pe_format_found" = pei-x86-64 ] || fail "$2 is not a 64-bit (PE32+, x86-64) $3: ${pe_format_found:-objdump finds no x86-64 PE}" ;;
    esac
}

# The DLLs a file imports into pe_imports_found; through `fail` when one is not matched by the
# pattern.
pe_imports() { # triplet, file, pattern of the names allowed
    local name
    pe_imports_found=$("$1-objdump" -p "$2" | sed -n 's/^[[:space:]]*DLL Name: //p')
    while read -r name; do
        [[ $name =~ $3 ]] || fail "$2 imports $name, which Windows does not bring"
    done <<<"$pe_imports_found"
}

# Exits through `fail` unless the DLL is one for its architecture (PE32 i386, PE32+ x86-64),
# exports exactly the functions of the header under their plain names, imports only Windows'
# own DLLs and, for 32-bit, has every function linked as __stdcall (the decorated name in its
# symbol table, with the bytes of its arguments). Needs only mingw-w64's binutils.
check_dll() { # triplet (i686-w64-mingw32, x86_64-w64-mingw32), DLL, [header]
    local triplet=$1 dll=$2 header=${3:-$repo/emulator/include/tolvo.h} listing format names exports imports
    listing=$(tolvo_functions "$header")
    names=$(cut -d' ' -f1 <<<"$listing")
    [ "$(wc -l <<<"$names")" -eq 82 ] || fail "$header declares $(wc -l <<<"$names") functions, not 82"
    [ -f "$dll" ] || fail "$dll: missing"
    pe_format "$triplet" "$dll" DLL
    format=$pe_format_found
    exports=$("$triplet-objdump" -p "$dll" | sed -n '/^\[Ordinal\/Name Pointer\] Table/,/^$/p' |
        sed -n 's/^[[:space:]]*\[ *[0-9]*\] //p' | sort)
    if [ "$exports" != "$names" ]; then
        diff <(echo "$names") <(echo "$exports") >&2 || true
        fail "$dll does not export exactly the functions of tolvo.h by plain name (< tolvo.h, > DLL)"
    fi
    pe_imports "$triplet" "$dll" "$allowed_imports"
    imports=$pe_imports_found
    local stdcall=""
    if [[ $triplet == i686-* ]]; then
        # The decorated names stay in the DLL's symbol table after --kill-at drops them from
        # the exports: a function that is not __stdcall has none, a wrong count another one.
        local decorated wrong
        decorated=$("$triplet-nm" "$dll" 2>/dev/null | sed -n 's/^[0-9a-fA-F]* T _\(Tolvo_[A-Za-z0-9_]*@[0-9]*\)$/\1/p; s/^[0-9a-fA-F]* T _\(RFD_[A-Za-z0-9_]*@[0-9]*\)$/\1/p' | sort -u)
        wrong=$(comm -23 <(sed 's/ /@/' <<<"$listing" | sort) <(echo "$decorated"))
        if [ -n "$wrong" ]; then
            echo "$wrong" | sed 's/^/  not linked as __stdcall: /' >&2
            fail "$dll: $(wc -l <<<"$wrong") function(s) of tolvo.h not linked with their __stdcall decoration"
        fi
        stdcall=", each linked as __stdcall"
    fi
    echo "$dll: $format, 82 functions exported by plain name$stdcall; imports $(tr '\n' ' ' <<<"$imports")"
}

# Exits through `fail` unless tolvo.exe is a console program for its architecture that imports only
# Windows' own DLLs (and shell32, for its wide command line): it ships alone beside the DLL.
check_exe() { # triplet, exe
    local triplet=$1 exe=$2 format characteristics subsystem imports
    [ -f "$exe" ] || fail "$exe: missing"
    pe_format "$triplet" "$exe" program
    format=$pe_format_found
    characteristics=$("$triplet-objdump" -p "$exe" | sed -n '/^Characteristics/,/^$/p')
    [[ $characteristics != *$'\tDLL'* ]] || fail "$exe is a DLL, not a program"
    subsystem=$("$triplet-objdump" -p "$exe" | sed -n 's/^Subsystem[[:space:]]*//p')
    [[ $subsystem == 00000003* ]] || fail "$exe is not a console program (subsystem $subsystem)"
    pe_imports "$triplet" "$exe" "$allowed_imports|^SHELL32\\.dll\$"
    imports=$pe_imports_found
    echo "$exe: $format, console; imports $(tr '\n' ' ' <<<"$imports")"
}

# What a DLL may import: Windows itself and its C runtime (CNG, bcrypt.dll, is loaded by name on
# the first signature).
allowed_imports='^(KERNEL32|msvcrt|ADVAPI32|api-ms-win-crt-[a-z0-9-]+|ucrtbase)\.dll$'

# Whether this machine runs 32-bit programs: some kernels are built without 32-bit support and
# refuse any i386 program ("Exec format error"), wine's 32-bit loader included. Tried with the
# smallest i386 Linux program there is (it only exits 0), made here byte by byte, so the answer
# needs no 32-bit package. DEMOZEL_NO_WIN32_RUN=1 answers no on any machine, to try that path.
# Sets win32_reason when the answer is no.
win32_reason=""
win32_runs() {
    if [ -n "${DEMOZEL_NO_WIN32_RUN:-}" ] && [ "${DEMOZEL_NO_WIN32_RUN}" != 0 ]; then
        win32_reason="DEMOZEL_NO_WIN32_RUN is set"
        return 1
    fi
    local probe answer
    probe=$(mktemp)
    # ELF header (52 bytes), one loadable segment (32 bytes) at 0x08048000, then the code:
    # mov eax, 1 (exit); xor ebx, ebx (status 0); int 0x80.
    perl -e 'print pack("a4C5x7vvVVVVVvvvvvv", "\x7fELF", 1, 1, 1, 0, 0, 2, 3, 1, 0x08048054, 52, 0, 0, 52, 32, 1, 0, 0, 0),
                   pack("V8", 1, 0, 0x08048000, 0x08048000, 93, 93, 5, 0x1000),
                   "\xb8\x01\x00\x00\x00\x31\xdb\xcd\x80"' >"$probe"
    chmod +x "$probe"
    if answer=$("$probe" 2>&1); then
        rm -f "$probe"
        return 0
    fi
    rm -f "$probe"
    case $answer in
    *"Exec format error"* | *"cannot execute binary file"*) win32_reason="this machine runs no 32-bit programs" ;;
    *) win32_reason="a 32-bit program did not run here (${answer:-no message})" ;;
    esac
    return 1
}

# wine for the architectures this machine runs: wine64 always, wine32 (Debian's i386
# architecture) only where 32-bit programs run.
install_wine() { # 1 when 32-bit programs run, else 0; then further packages
    local with32=$1 sudo=""
    shift
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    if [ "$with32" = 1 ]; then
        # wine32 is an i386 package (install-packages.sh updates the lists when something is missing).
        if ! dpkg -s wine32:i386 >/dev/null 2>&1 && ! dpkg --print-foreign-architectures | grep -qx i386; then
            $sudo dpkg --add-architecture i386
        fi
        "$repo/scripts/install-packages.sh" wine64 wine32:i386 "$@"
    else
        "$repo/scripts/install-packages.sh" wine64 "$@"
    fi
}

# Makes $WINEPREFIX once: with its 32-bit side (syswow64) when 32-bit programs run and wine32 is
# there, else 64-bit only. A prefix made without the 32-bit side is made again once it can have it.
make_wine_prefix() { # 1 when 32-bit programs run, else 0
    local want=$WINEPREFIX/drive_c/windows/system32/kernel32.dll
    [ "$1" = 1 ] && want=$WINEPREFIX/drive_c/windows/syswow64/kernel32.dll
    [ -f "$want" ] && return 0
    rm -rf "$WINEPREFIX"
    /usr/lib/wine/wine64 wineboot --init >/dev/null 2>&1 || fail "wine could not make its prefix in $WINEPREFIX"
    /usr/lib/wine/wineserver -w
    [ -f "$want" ] || fail "the wine prefix in $WINEPREFIX has no $([ "$1" = 1 ] && echo 32-bit || echo 64-bit) side"
}

# SQLite for the Windows build, compiled into the library from its amalgamation, which
# scripts/fetch-sqlite.sh puts in TOLVO_SQLITE_DIR (build/sqlite) after checking it. The files'
# SHA-256 are read from that script and checked again here, so a file changed since is refused.
# Gives the target SQLite::SQLite3, as find_package(SQLite3) does on Linux.
set(TOLVO_SQLITE_DIR ${CMAKE_SOURCE_DIR}/build/sqlite CACHE PATH "Folder of sqlite3.c and sqlite3.h")

set(fetch_script ${CMAKE_SOURCE_DIR}/scripts/fetch-sqlite.sh)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${fetch_script})
foreach(file sqlite3.c sqlite3.h)
    string(TOUPPER ${file} key)
    string(REPLACE "." "_" key ${key})
    file(STRINGS ${fetch_script} pin REGEX "^${key}_SHA256=[0-9a-f]+$")
    string(REGEX REPLACE "^.*=" "" pin "${pin}")
    if(NOT pin)
        message(FATAL_ERROR "${fetch_script} pins no SHA-256 for ${file}")
    endif()
    if(NOT EXISTS ${TOLVO_SQLITE_DIR}/${file})
        message(FATAL_ERROR "${TOLVO_SQLITE_DIR}/${file} is missing: run scripts/fetch-sqlite.sh")
    endif()
    file(SHA256 ${TOLVO_SQLITE_DIR}/${file} actual)
    if(NOT actual STREQUAL pin)
        message(FATAL_ERROR "${TOLVO_SQLITE_DIR}/${file} is not the pinned one: run scripts/fetch-sqlite.sh")
    endif()
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${TOLVO_SQLITE_DIR}/${file})
endforeach()

add_library(tolvo_sqlite STATIC ${TOLVO_SQLITE_DIR}/sqlite3.c)
target_include_directories(tolvo_sqlite SYSTEM PUBLIC ${TOLVO_SQLITE_DIR})
# Built as Debian builds its libsqlite3 where the printer could tell the difference: threads
# allowed (one connection per program, opened FULLMUTEX), URI file names (the read-only
# openings and the copy's ATTACH use "file:...?mode=ro"), recursive triggers, deleted content
# overwritten. Extensions are never loaded.
# Pages are read and written at a position set beforehand (SetFilePointer), not through an
# OVERLAPPED offset: under wine every ReadFile or WriteFile given an OVERLAPPED costs a round trip
# to wineserver (to post a completion nobody waits for): six for a sold item (three pages, each
# with its WAL frame header), two for a bare commit; the seek is answered inside the process. Each connection has a file handle of
# its own, used under its connection's mutex, so the seek and the write never interleave.
target_compile_definitions(tolvo_sqlite PUBLIC SQLITE_THREADSAFE=1 PRIVATE
    SQLITE_USE_URI=1
    SQLITE_DEFAULT_RECURSIVE_TRIGGERS=1
    SQLITE_SECURE_DELETE=1
    SQLITE_OMIT_LOAD_EXTENSION=1
    SQLITE_WIN32_NO_OVERLAPPED=1)
# Someone else's code: its warnings are not ours to fix, nor its lines ours to debug (-g0 also
# saves most of its compile time).
target_compile_options(tolvo_sqlite PRIVATE -w -g0)
set_target_properties(tolvo_sqlite PROPERTIES C_VISIBILITY_PRESET hidden)
add_library(SQLite::SQLite3 ALIAS tolvo_sqlite)

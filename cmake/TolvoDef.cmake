# The export list of Tolvo.dll, made from tolvo.h: every function declared there with TOLVO_API,
# in the header's order, so the header stays the one list of the library's functions.
#
# tolvo_def_file(<header> <def file> <stdcall>)
#   With stdcall true (32-bit Windows) each name carries its stdcall decoration, "@" and the
#   bytes of its arguments (4 each: pointers, int32_t and the char promoted), so the link fails
#   for a function that is missing or not __stdcall with those arguments; --kill-at then exports
#   it under its plain name, as Windows programs look it up.
function(tolvo_def_file header def stdcall)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${header})
    file(READ ${header} text)
    # Comments go first: some of them sit among the parameters and hold commas.
    string(REGEX REPLACE "/\\*([^*]|\\*+[^*/])*\\*+/" "" text "${text}")
    string(REGEX MATCHALL "TOLVO_API[ \t\r\n]+[A-Za-z_0-9]+[ \t\r\n]*\\([^)]*\\)" declarations "${text}")
    set(exports "")
    set(count 0)
    foreach(declaration IN LISTS declarations)
        string(REGEX REPLACE "^TOLVO_API[ \t\r\n]+([A-Za-z_0-9]+).*$" "\\1" name "${declaration}")
        if(stdcall)
            string(REGEX REPLACE "^[^(]*\\(([^)]*)\\)$" "\\1" parameters "${declaration}")
            string(STRIP "${parameters}" parameters)
            set(bytes 0)
            if(NOT parameters STREQUAL "void")
                string(REGEX REPLACE "[^,]" "" commas "${parameters}")
                string(LENGTH "${commas}" bytes)
                math(EXPR bytes "4 * (${bytes} + 1)")
            endif()
            string(APPEND name "@${bytes}")
        endif()
        string(APPEND exports "    ${name}\n")
        math(EXPR count "${count} + 1")
    endforeach()
    if(count EQUAL 0)
        message(FATAL_ERROR "${header} declares no TOLVO_API function")
    endif()
    # Rewritten only when it changes, so a new configure relinks nothing.
    file(WRITE ${def}.new "LIBRARY Tolvo.dll\nEXPORTS\n${exports}")
    configure_file(${def}.new ${def} COPYONLY)
endfunction()

# The version resource of a Windows file of the printer's (Tolvo.dll, tolvo.exe), made from
# packaging/windows/Tolvo.rc.in: what Explorer's Details, installers and support read.
#
# tolvo_version_resource(<target> <VFT_DLL|VFT_APP> <file name> <internal name> <description>)
#   The description gets the architecture's bits ("…, 64 bits"). The RC language must be enabled
#   (the top-level CMakeLists does it on Windows).
function(tolvo_version_resource target type file name description)
    math(EXPR TOLVO_BITS "8 * ${CMAKE_SIZEOF_VOID_P}")
    set(TOLVO_RC_TYPE ${type})
    set(TOLVO_RC_FILE ${file})
    set(TOLVO_RC_NAME ${name})
    set(TOLVO_RC_DESCRIPTION ${description})
    set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}-version.rc)
    configure_file(${CMAKE_SOURCE_DIR}/packaging/windows/Tolvo.rc.in ${rc} @ONLY)
    target_sources(${target} PRIVATE ${rc})
endfunction()

# tolvo, the virtual printer from a terminal: the program and its manual page, in English and in
# Portuguese, compressed as the other pages are.
install(TARGETS tolvo_cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
set(tolvo_pages)
foreach(lang en pt_BR)
    if(lang STREQUAL en)
        set(source man/tolvo.1)
        set(out ${CMAKE_CURRENT_BINARY_DIR}/tolvo.1)
        set(dest ${CMAKE_INSTALL_MANDIR}/man1)
    else()
        set(source man/${lang}/tolvo.1)
        set(out ${CMAKE_CURRENT_BINARY_DIR}/${lang}/tolvo.1)
        set(dest ${CMAKE_INSTALL_MANDIR}/${lang}/man1)
    endif()
    configure_file(${source} ${out} @ONLY)
    add_custom_command(OUTPUT ${out}.gz
        COMMAND gzip -9n -c ${out} > ${out}.gz
        DEPENDS ${out})
    install(FILES ${out}.gz DESTINATION ${dest})
    list(APPEND tolvo_pages ${out}.gz)
endforeach()
add_custom_target(tolvo_cli_docs ALL DEPENDS ${tolvo_pages})

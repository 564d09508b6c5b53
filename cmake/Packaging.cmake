# What `cmake --install` puts on a desktop, and the Debian package CPack
# makes of it (`cmake --build build --target package`).
include(GNUInstallDirs)

set(TAVRENN_VERSION ${PROJECT_VERSION})
set(TAVRENN_MAINTAINER "The Tavrenn developers <tavrenn@quendale.invalid>")
set(TAVRENN_GENERATED ${CMAKE_BINARY_DIR}/generated)

install(TARGETS tavrenn tvn RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# Where a freedesktop desktop looks for the menu entry, its icon, the kind
# of file Tavrenn opens and what a software centre shows.
install(FILES resources/desktop/tavrenn.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES resources/desktop/tavrenn-account.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
        RENAME tavrenn.xml)
configure_file(resources/desktop/org.quendale.Tavrenn.metainfo.xml
               ${TAVRENN_GENERATED}/org.quendale.Tavrenn.metainfo.xml @ONLY)
install(FILES ${TAVRENN_GENERATED}/org.quendale.Tavrenn.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 32 48)
  install(FILES resources/CardIcon${size}.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME tavrenn.png)
  if(EXISTS ${CMAKE_SOURCE_DIR}/resources/CardIcon${size}@2x.png)
    install(FILES resources/CardIcon${size}@2x.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}@2/apps RENAME tavrenn.png)
  endif()
endforeach()
install(FILES resources/CardIcon.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME tavrenn.svg)

# Manual pages and the package's documents are installed compressed, without
# a time stamp, so that the same sources make the same package.
find_program(GZIP_PROGRAM gzip REQUIRED)
set(TAVRENN_GZIPPED)
function(tavrenn_gzip source name)
  configure_file(${source} ${TAVRENN_GENERATED}/${name} @ONLY)
  add_custom_command(OUTPUT ${TAVRENN_GENERATED}/${name}.gz
                     COMMAND ${GZIP_PROGRAM} -9 -n -c ${TAVRENN_GENERATED}/${name} > ${TAVRENN_GENERATED}/${name}.gz
                     DEPENDS ${TAVRENN_GENERATED}/${name} ${source}
                     VERBATIM)
  set(TAVRENN_GZIPPED ${TAVRENN_GZIPPED} ${TAVRENN_GENERATED}/${name}.gz PARENT_SCOPE)
endfunction()
tavrenn_gzip(docs/man/tavrenn.1 tavrenn.1)
tavrenn_gzip(docs/man/tvn.1 tvn.1)
tavrenn_gzip(docs/package/changelog.in changelog)
add_custom_target(tavrenn_gzipped ALL DEPENDS ${TAVRENN_GZIPPED})
install(FILES ${TAVRENN_GENERATED}/tavrenn.1.gz ${TAVRENN_GENERATED}/tvn.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
configure_file(docs/package/copyright.in ${TAVRENN_GENERATED}/copyright @ONLY)
install(FILES ${TAVRENN_GENERATED}/copyright ${TAVRENN_GENERATED}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tavrenn)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tavrenn)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${TAVRENN_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "register of credit-card accounts")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Wayland needs Qt's Wayland plugin; the fonts give "Arial" its metrics.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, fonts-liberation")
# CPack puts the summary first and indents the rest; an empty line becomes
# the paragraph break of a Debian description.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Tavrenn keeps the register of a person's credit-card accounts: one account
per card, a grid of transactions with running balances, the opening balance
of the reconciled transactions, the new balance and the available credit.
Every committed change is saved at once, and Balance Account checks the
reconciled transactions against a new statement.

The command-line companion tvn shows, exports (CSV, QIF) and checks account
files.")
include(CPack)

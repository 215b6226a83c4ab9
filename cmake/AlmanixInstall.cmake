# Installation (GNUInstallDirs) and the Debian package (CPack).

install(TARGETS almanix almanix-sheet RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS almanix-sheet-chart RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/almanix)

set(ALMANIX_RESOURCES ${PROJECT_SOURCE_DIR}/resources)
install(FILES ${PROJECT_BINARY_DIR}/app/almanix.html DESTINATION ${CMAKE_INSTALL_DATADIR}/almanix)
# The machine-readable copyright file (DEP-5): the program, and the GeoNames data it carries.
install(FILES ${ALMANIX_RESOURCES}/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/almanix)
# The places index is put in place by a rename, never rewritten where it is: a copy of the program
# running from the prefix keeps reading the file it opened.
install(CODE "
  set(folder \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/almanix\")
  file(MAKE_DIRECTORY \"\${folder}\")
  message(STATUS \"Installing: \${folder}/places.idx\")
  file(COPY_FILE \"${ALMANIX_PLACES_INDEX}\" \"\${folder}/.places.idx.new\")
  file(RENAME \"\${folder}/.places.idx.new\" \"\${folder}/places.idx\")
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${folder}/places.idx\")
")
install(FILES ${ALMANIX_RESOURCES}/almanix.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${ALMANIX_RESOURCES}/almanix.metainfo.xml.in
               ${PROJECT_BINARY_DIR}/resources/almanix.metainfo.xml @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/resources/almanix.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo RENAME org.almanix.Almanix.metainfo.xml)
foreach(size 16 22 24 32 48)
  install(FILES ${ALMANIX_RESOURCES}/icons/${size}/almanix.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
# Manual pages, with the version filled in, are installed compressed, as Debian wants them.
set(ALMANIX_MAN_PAGES)
foreach(page almanix.1 almanix-sheet.1)
  configure_file(${ALMANIX_RESOURCES}/man/${page}.in ${PROJECT_BINARY_DIR}/man/${page} @ONLY)
  add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/man/${page}.gz
                     COMMAND gzip -n -9 -c ${PROJECT_BINARY_DIR}/man/${page}
                             > ${PROJECT_BINARY_DIR}/man/${page}.gz
                     DEPENDS ${PROJECT_BINARY_DIR}/man/${page})
  list(APPEND ALMANIX_MAN_PAGES ${PROJECT_BINARY_DIR}/man/${page}.gz)
endforeach()
add_custom_target(almanix_man_pages ALL DEPENDS ${ALMANIX_MAN_PAGES})
install(FILES ${ALMANIX_MAN_PAGES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME almanix)
set(CPACK_PACKAGE_VERSION ${ALMANIX_VERSION})
set(CPACK_PACKAGE_VENDOR "Almanix")
set(CPACK_PACKAGE_CONTACT "Almanix <almanix@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "éphéméride et utilitaires dans la zone de notification")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Almanix vit dans la zone de notification : son icône affiche le jour du mois,
son menu ouvre l'éphéméride du jour (jours fériés, fêtes à souhaiter, lever et
coucher du soleil, phase de la lune, numéro de semaine), un convertisseur
francs/euros, un calendrier et des commandes rapides. La commande
almanix-sheet affiche la même éphéméride dans un terminal, en texte ou en JSON.")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/package)
include(CPack)

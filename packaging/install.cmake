# Installation and the Debian package: the programs, their manual pages, the desktop entry
# with its icon and file types, and the licence notices of the data built into the programs.
#   cmake --install build --prefix /usr/local
#   (cd build && cpack -G DEB)     # kurvomat_<version>_<arch>.deb, dependencies by dpkg-shlibdeps
include(GNUInstallDirs)

foreach(program kurvomat termwerk kvplot)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endforeach()

# The modules (window backend, cairo pictures), loaded from ../lib/kurvomat/ relative to the
# programs' folder.
foreach(module platform_sdl kurvomat_cairo)
  if(TARGET ${module})
    install(TARGETS ${module} LIBRARY DESTINATION ${PLATFORM_MODULE_DIR})
  endif()
endforeach()

foreach(page kurvomat termwerk kvplot)
  if(EXISTS ${CMAKE_SOURCE_DIR}/docs/man/${page}.1)
    install(FILES ${CMAKE_SOURCE_DIR}/docs/man/${page}.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  endif()
endforeach()

install(FILES ${CMAKE_SOURCE_DIR}/packaging/kurvomat.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/kurvomat.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/kurvomat-mime.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME kurvomat.xml)
install(FILES
  ${CMAKE_SOURCE_DIR}/packaging/copyright
  ${CMAKE_SOURCE_DIR}/platform/fonts/LICENSE-bitmap-fonts.txt
  ${CMAKE_SOURCE_DIR}/platform/fonts/LICENSE-hershey.txt
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/kurvomat)

# The version of the package is the programs', from its one home.
file(STRINGS ${CMAKE_SOURCE_DIR}/kurvomat/spectra/banner.h version
  REGEX "ProgramVersion = \"[0-9.]+\"")
string(REGEX MATCH "\"([0-9.]+)\"" version "${version}")
set(CPACK_PACKAGE_VERSION ${CMAKE_MATCH_1})

set(CPACK_PACKAGE_NAME kurvomat)
set(CPACK_PACKAGE_VENDOR "Kurvomat")
set(CPACK_PACKAGE_CONTACT "Kurvomat maintainers <maintainers@kurvomat.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "interactive plotter and calculator for spectra")
set(CPACK_PACKAGE_DESCRIPTION "Kurvomat draws up to 40 spectra from ASCII number columns, lets the user
annotate and edit the picture from the keyboard, saves it as a binary graphic
and repeats it as an HPGL pen-plotter file. Termwerk evaluates assignments over
spectra and writes the result as an ASCII spectrum file. kvplot turns HPGL plot
files into PDF, SVG or PNG. Both programs talk German.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)

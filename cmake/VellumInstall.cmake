# What `cmake --install` puts where: the library with its soname and headers, the GTK
# backend, the picture reader modules beside the library (modules/pictures), pkg-config
# files, the CMake package (find_package(Vellum) gives Vellum::vellum and, with the GTK
# backend, Vellum::vellum-gtk; with the PDF bridge, Vellum::vellum-pdf), both programs, the
# built-in stamp set, the desktop entry, the icon, the viewer's message catalogues, the
# Python package, the manual pages and the documents.
include(CMakePackageConfigHelpers)
set(VELLUM_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Vellum)

# pkg-config files name the prefix relative to their own folder, so that an installation
# into any prefix (cmake --install --prefix) stays usable and can be moved.
file(RELATIVE_PATH VELLUM_PC_PREFIX "/root/${CMAKE_INSTALL_LIBDIR}/pkgconfig" "/root")

install(TARGETS vellum EXPORT VellumTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/include/vellum DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(EXPORT VellumTargets NAMESPACE Vellum:: DESTINATION ${VELLUM_CMAKE_DIR})
configure_file(${PROJECT_SOURCE_DIR}/cmake/vellum.pc.in ${PROJECT_BINARY_DIR}/vellum.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/vellum.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

if(TARGET vellum-gtk)
  install(TARGETS vellum-gtk EXPORT VellumGtkTargets
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
    INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/include/vellum-gtk DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
  install(EXPORT VellumGtkTargets NAMESPACE Vellum:: DESTINATION ${VELLUM_CMAKE_DIR})
  configure_file(${PROJECT_SOURCE_DIR}/cmake/vellum-gtk.pc.in ${PROJECT_BINARY_DIR}/vellum-gtk.pc @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/vellum-gtk.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
endif()

if(TARGET vellum-pdf)
  install(TARGETS vellum-pdf EXPORT VellumPdfTargets
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
    INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/include/vellum-pdf DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
  install(EXPORT VellumPdfTargets NAMESPACE Vellum:: DESTINATION ${VELLUM_CMAKE_DIR})
  configure_file(${PROJECT_SOURCE_DIR}/cmake/vellum-pdf.pc.in ${PROJECT_BINARY_DIR}/vellum-pdf.pc @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/vellum-pdf.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
endif()

configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/VellumConfig.cmake.in
  ${PROJECT_BINARY_DIR}/VellumConfig.cmake INSTALL_DESTINATION ${VELLUM_CMAKE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/VellumConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/VellumConfig.cmake ${PROJECT_BINARY_DIR}/VellumConfigVersion.cmake
  DESTINATION ${VELLUM_CMAKE_DIR})

if(TARGET vellum-cli OR TARGET vellum-viewer)
  # The built-in stamp set, where both programs look for it (apps/pages/BuiltinStamps).
  install(FILES ${PROJECT_SOURCE_DIR}/apps/pages/share/stamps.txt DESTINATION ${CMAKE_INSTALL_DATADIR}/vellum/stamps)
endif()
if(TARGET vellum-cli)
  install(TARGETS vellum-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${PROJECT_BINARY_DIR}/apps/cli/vellum.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()
if(TARGET vellum-viewer)
  install(TARGETS vellum-viewer RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${PROJECT_SOURCE_DIR}/apps/viewer/share/vellum-viewer.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  if(TARGET vellum-viewer-translations)
    install(FILES ${VELLUM_VIEWER_DESKTOP_FILE} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  else()
    install(FILES ${PROJECT_SOURCE_DIR}/apps/viewer/share/vellum-viewer.desktop.in
      DESTINATION ${CMAKE_INSTALL_DATADIR}/applications RENAME vellum-viewer.desktop)
  endif()
  install(FILES ${PROJECT_SOURCE_DIR}/apps/viewer/share/vellum-viewer.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  if(TARGET vellum-viewer-translations)
    # <build>/locale/<lang>/LC_MESSAGES/vellum-viewer.mo, as the viewer looks them up.
    install(DIRECTORY ${VELLUM_LOCALE_BUILD_DIR}/ DESTINATION ${CMAKE_INSTALL_LOCALEDIR})
  endif()
endif()
if(TARGET vellum-python)
  # The Python package in the prefix's site-packages; the extension finds libvellum.so.0
  # through its run path, relative to its own folder.
  install(TARGETS vellum-python LIBRARY DESTINATION ${VELLUM_PYTHON_DIR}/vellum)
  install(FILES ${VELLUM_PYTHON_SOURCES} DESTINATION ${VELLUM_PYTHON_DIR}/vellum)
endif()
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/CHANGELOG.md ${PROJECT_SOURCE_DIR}/README.md
  ${PROJECT_SOURCE_DIR}/docs/host-guide.md ${PROJECT_SOURCE_DIR}/docs/pdf-bridge.md
  ${PROJECT_SOURCE_DIR}/docs/scale-out.md DESTINATION ${CMAKE_INSTALL_DOCDIR})

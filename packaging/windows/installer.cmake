# The Windows installer (NSIS's makensis): vesk-<version>-<x64|x86>-setup.exe in the
# build folder, made by the target vesk-installer from the program stripped of its
# debugging information, the program's icon and the licence texts.
find_program(VESK_MAKENSIS makensis)
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(installer_arch x64)
else()
  set(installer_arch x86)
endif()
set(VESK_INSTALLER ${CMAKE_BINARY_DIR}/vesk-${VESK_VERSION}-${installer_arch}-setup.exe)
set(installer_program ${CMAKE_CURRENT_BINARY_DIR}/installer/vesk.exe)
if(VESK_MAKENSIS)
  add_custom_command(OUTPUT ${VESK_INSTALLER}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/installer
    COMMAND ${CMAKE_STRIP} -o ${installer_program} $<TARGET_FILE:vesk>
    COMMAND ${VESK_MAKENSIS} -V2 -INPUTCHARSET UTF8 -DVERSION=${VESK_VERSION} -DARCH=${installer_arch}
      -DPROGRAM=${installer_program} -DICON=${CMAKE_SOURCE_DIR}/resources/app_icon.ico
      -DCOPYRIGHT=${CMAKE_CURRENT_SOURCE_DIR}/copyright -DPUBLISHER=${CPACK_PACKAGE_VENDOR}
      -DOUTFILE=${VESK_INSTALLER} ${CMAKE_CURRENT_SOURCE_DIR}/windows/vesk.nsi
    DEPENDS vesk windows/vesk.nsi copyright ${CMAKE_SOURCE_DIR}/resources/app_icon.ico
    COMMENT "Making the installer ${VESK_INSTALLER}"
    VERBATIM)
  add_custom_target(vesk-installer DEPENDS ${VESK_INSTALLER})
else()
  add_custom_target(vesk-installer
    COMMAND ${CMAKE_COMMAND} -E echo "vesk-installer: makensis not found (Debian package nsis)"
    COMMAND ${CMAKE_COMMAND} -E false)
endif()

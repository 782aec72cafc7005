# Version information (from the project's one version), the program's icon
# and its manifest (long paths, UTF-8 code page, the Windows versions it
# knows), compiled into a Windows program.
set(SIBRATARVEL_WINDOWS_PACKAGING ${PROJECT_SOURCE_DIR}/packaging/windows)
# One publisher, in the programs' version information and in the installed
# programs' list alike.
set(SIBRATARVEL_PUBLISHER "Les développeurs de SibraTarvel")

# An optional third argument names the manifest, for a program that needs
# more than the common one (the window's scaling per monitor).
function(sibratarvel_windows_resources target description)
  if(NOT WIN32)
    return()
  endif()
  set(generated ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources)
  set(SIBRATARVEL_RC_NAME ${target})
  set(SIBRATARVEL_RC_FILE ${target}.exe)
  set(SIBRATARVEL_RC_DESCRIPTION "${description}")
  string(REPLACE "." "," SIBRATARVEL_RC_VERSION "${PROJECT_VERSION}.0")
  set(SIBRATARVEL_FILE_VERSION "${PROJECT_VERSION}.0")
  file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE copyright REGEX "^Copyright ")
  set(SIBRATARVEL_RC_COPYRIGHT "${copyright}")
  set(SIBRATARVEL_RC_COMPANY "${SIBRATARVEL_PUBLISHER}")
  set(SIBRATARVEL_RC_ICON ${SIBRATARVEL_WINDOWS_PACKAGING}/sibratarvel.ico)
  set(SIBRATARVEL_RC_MANIFEST ${generated}/${target}.manifest)
  set(manifest ${SIBRATARVEL_WINDOWS_PACKAGING}/sibratarvel.manifest)
  if(ARGC GREATER 2)
    set(manifest ${ARGV2})
  endif()
  configure_file(${manifest} ${SIBRATARVEL_RC_MANIFEST} @ONLY)
  configure_file(${SIBRATARVEL_WINDOWS_PACKAGING}/resources.rc.in ${generated}/${target}.rc @ONLY)
  target_sources(${target} PRIVATE ${generated}/${target}.rc)
  set_property(SOURCE ${generated}/${target}.rc APPEND PROPERTY OBJECT_DEPENDS
    ${SIBRATARVEL_RC_ICON} ${SIBRATARVEL_RC_MANIFEST} ${manifest})
  if(MSVC)
    # The manifest comes from the resources, not from the linker.
    target_link_options(${target} PRIVATE /MANIFEST:NO)
  endif()
endfunction()

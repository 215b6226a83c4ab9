# The version is written once, as the project's VERSION. The programs read it from the generated
# header almanix/version.h (target almanix_version); the package, the manual pages, the AppStream
# file and the help page are filled in from ALMANIX_VERSION.

# What users see: the first three parts; the fourth belongs to the file version.
set(ALMANIX_VERSION ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH})

configure_file(${CMAKE_CURRENT_LIST_DIR}/version.h.in
               ${PROJECT_BINARY_DIR}/generated/almanix/version.h @ONLY)
add_library(almanix_version INTERFACE)
target_include_directories(almanix_version INTERFACE ${PROJECT_BINARY_DIR}/generated)

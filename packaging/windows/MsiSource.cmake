# The WiX source of Plavorin's .msi, written from plavorin.wxs.in for wixl.
# Two builds use it: the Windows build for the package itself, and the Wine
# tests for an older version to upgrade from (tests/windows/older-msi.cmake),
# so that both packages come from the same source. It runs in a project and
# in a script (cmake -P) alike.
#
# Nothing in the source is drawn at random or from the clock: every GUID is
# derived from the UpgradeCode and a name, so that the same version always
# gets the same source. wixl 0.101 still puts into the package what the
# source cannot set: a random PackageCode and the build's time in the
# summary, and the files' times in the cabinet.

# The identity of Plavorin for Windows Installer, for every version past and
# to come: a package replaces the installed Plavorin only if both carry it.
# Never change it.
set(PLAVORIN_MSI_UPGRADE_CODE 5D17B025-A494-4720-B2D0-E0C8CCBC63DD)

set(PLAVORIN_MSI_TEMPLATE ${CMAKE_CURRENT_LIST_DIR}/plavorin.wxs.in)
# A 64-bit package: ProgramFiles64Folder is Program Files, not Program
# Files (x86).
set(PLAVORIN_WIXL_ARGUMENTS -a x64)

# A GUID of this project for name: the same name always gives the same GUID.
function(plavorin_msi_guid name out)
  string(UUID guid NAMESPACE ${PLAVORIN_MSI_UPGRADE_CODE} NAME "${name}" TYPE SHA1 UPPER)
  set(${out} "{${guid}}" PARENT_SCOPE)
endfunction()

# The summary's subject: what Windows shows of the package's file.
function(plavorin_msi_subject version out)
  set(${out} "Plavorin ${version} : la numération en base dix" PARENT_SCOPE)
endfunction()

# Each version is a product of its own, which is what lets a newer one
# replace it (a major upgrade).
function(plavorin_msi_product_code version out)
  plavorin_msi_guid("${version}" guid)
  set(${out} ${guid} PARENT_SCOPE)
endfunction()

# Text as an XML attribute holds it.
function(plavorin_msi_escape text out)
  string(REPLACE "&" "&amp;" text "${text}")
  string(REPLACE "<" "&lt;" text "${text}")
  string(REPLACE ">" "&gt;" text "${text}")
  string(REPLACE "\"" "&quot;" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The XML of folder (relative to the install folder, empty for itself) and
# everything below it: a component for each of its files, which is the key
# path of its component, then each subfolder in a Directory element. A
# component's GUID follows the file's place in the folder, as Windows
# Installer's rules want: the same in every version that installs the file
# there. The components' identifiers are appended to the list componentsVar.
function(plavorin_msi_folder folder files sourcePrefix indent xmlVar componentsVar)
  set(xml "")
  set(components ${${componentsVar}})
  set(subfolders "")
  foreach(file IN LISTS files)
    set(below "${file}")
    if(NOT folder STREQUAL "")
      string(LENGTH "${folder}/" length)
      string(SUBSTRING "${file}" 0 ${length} head)
      if(NOT head STREQUAL "${folder}/")
        continue()
      endif()
      string(SUBSTRING "${file}" ${length} -1 below)
    endif()
    string(FIND "${below}" "/" slash)
    if(slash EQUAL -1)
      string(MAKE_C_IDENTIFIER "${file}" id)
      if(id IN_LIST components)
        message(FATAL_ERROR "Two files of the .msi would be ${id}: rename one")
      endif()
      list(APPEND components ${id})
      plavorin_msi_guid("component ${file}" guid)
      plavorin_msi_escape("${below}" name)
      plavorin_msi_escape("${sourcePrefix}${file}" source)
      string(APPEND xml
        "${indent}<Component Id=\"${id}\" Guid=\"${guid}\">\n"
        "${indent}  <File Id=\"${id}\" Name=\"${name}\" Source=\"${source}\" KeyPath=\"yes\"/>\n"
        "${indent}</Component>\n")
    else()
      string(SUBSTRING "${below}" 0 ${slash} subfolder)
      list(APPEND subfolders "${subfolder}")
    endif()
  endforeach()
  list(REMOVE_DUPLICATES subfolders)
  foreach(name IN LISTS subfolders)
    set(subfolder "${name}")
    if(NOT folder STREQUAL "")
      set(subfolder "${folder}/${name}")
    endif()
    string(MAKE_C_IDENTIFIER "folder_${subfolder}" id)
    plavorin_msi_escape("${name}" name)
    plavorin_msi_folder("${subfolder}" "${files}" "${sourcePrefix}" "${indent}  "
                        inner components)
    string(APPEND xml "${indent}<Directory Id=\"${id}\" Name=\"${name}\">\n"
                      "${inner}${indent}</Directory>\n")
  endforeach()
  set(${xmlVar} "${xml}" PARENT_SCOPE)
  set(${componentsVar} ${components} PARENT_SCOPE)
endfunction()

# Writes output, the WiX source of Plavorin <version> for the files of
# folder (paths relative to it, with "/", plavorin.exe among them); icon is
# the uninstall entry's. wixl reads the files, like the icon, from paths
# relative to the source's own folder, which the source holds.
function(plavorin_msi_source output version folder icon files)
  if(NOT "plavorin.exe" IN_LIST files)
    message(FATAL_ERROR "The .msi needs plavorin.exe among its files")
  endif()
  get_filename_component(outputFolder "${output}" DIRECTORY)
  file(RELATIVE_PATH sourcePrefix "${outputFolder}" "${folder}")
  file(RELATIVE_PATH PLAVORIN_MSI_ICON "${outputFolder}" "${icon}")
  set(sourcePrefix "${sourcePrefix}/")

  # The program's own component, which carries its shortcut, is the
  # template's.
  set(otherFiles ${files})
  list(REMOVE_ITEM otherFiles plavorin.exe)
  set(components plavorin_exe)
  plavorin_msi_folder("" "${otherFiles}" "${sourcePrefix}" "          " PLAVORIN_MSI_FILES
                      components)
  set(PLAVORIN_MSI_COMPONENT_REFS "")
  foreach(id IN LISTS components)
    string(APPEND PLAVORIN_MSI_COMPONENT_REFS "      <ComponentRef Id=\"${id}\"/>\n")
  endforeach()
  plavorin_msi_escape("${sourcePrefix}plavorin.exe" PLAVORIN_MSI_PROGRAM_SOURCE)
  plavorin_msi_guid("component plavorin.exe" PLAVORIN_MSI_PROGRAM_GUID)
  plavorin_msi_product_code("${version}" PLAVORIN_MSI_PRODUCT_CODE)
  set(PLAVORIN_MSI_VERSION "${version}")
  plavorin_msi_subject("${version}" PLAVORIN_MSI_SUBJECT)
  configure_file(${PLAVORIN_MSI_TEMPLATE} "${output}" @ONLY)
endfunction()

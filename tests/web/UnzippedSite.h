#pragma once

#include "TemporaryFolder.h"

#include <filesystem>
#include <string>

// The site's files (the split page of a Plavorin-<version>-web.zip),
// unzipped into a temporary folder as a school would put them on its
// server.
class UnzippedSite {
public:
    explicit UnzippedSite(const std::string& zip);

    std::filesystem::path path() const { return folder / "plavorin"; }
    bool ok() const { return unzipped; }
    std::string error() const { return errors; }
    // The version that the service worker names its cache after.
    std::string version() const;
    // A copy of plavorin.data beside the site, with the bytes of one of its
    // files (asset, as plavorin.js lists it: "/resources/unite.png") all
    // zero: a file damaged on the server. Throws if plavorin.js does not
    // list it.
    std::filesystem::path damagedData(const std::string& asset) const;

private:
    testing_support::TemporaryFolder folder{"plavorin-site-"};
    bool unzipped = false;
    std::string errors;
};

#include "NginxServer.h"
#include "PageChecks.h"
#include "PageDriver.h"
#include "UnzippedSite.h"
#include "VirtualDisplay.h"

#include <gtest/gtest.h>
#include <iostream>
#include <memory>

// The site served by servers that get something wrong, as school servers
// do, in each engine: the page says in French what the server did and what
// to ask its administrator, never blames the browser, and never stays
// blank; what a server may do without harm, the page runs through.

namespace {

using std::chrono::seconds;

std::string signInMessage(const std::string& file) {
    return "Le serveur de ce site a r\u00e9pondu par une page web, peut-\u00eatre une page de "
           "connexion, au lieu du fichier " + file + " de Plavorin. Demandez \u00e0 "
           "l\u2019administrateur du serveur de laisser les fichiers du dossier de Plavorin "
           "accessibles \u00e0 tous, sans connexion, tels quels.";
}

std::string missingFileMessage(const std::string& file) {
    return "Le serveur de ce site ne trouve pas le fichier " + file + " de Plavorin (erreur "
           "404). Demandez \u00e0 l\u2019administrateur du serveur de d\u00e9poser dans le "
           "dossier de Plavorin tous les fichiers du zip, sans en renommer ni en oublier.";
}

const std::string policyMessage =
    "Le serveur de ce site interdit \u00e0 ses pages d\u2019ex\u00e9cuter du WebAssembly, dont "
    "Plavorin est fait : sa r\u00e8gle de s\u00e9curit\u00e9 (l\u2019en-t\u00eate "
    "Content-Security-Policy) n\u2019autorise pas 'wasm-unsafe-eval'. Demandez \u00e0 "
    "l\u2019administrateur du serveur d\u2019ajouter 'wasm-unsafe-eval' \u00e0 la directive "
    "script-src de cette r\u00e8gle pour le dossier de Plavorin.";

// A server's lines of configuration, and how the page then starts, as the
// driver's "starts" scenario prints it.
struct ServerCase {
    std::string what;
    std::vector<std::string> serverLines;
    std::vector<std::string> siteLines;
    std::string start;
};

std::string message(const std::string& text) {
    return "message " + jsonString(text);
}

const std::string runs = "exercise screen";

std::string siteFile(const std::string& name) {
    return std::string(NginxServer::sitePath) + name;
}

std::vector<ServerCase> serverCases() {
    return {
        {"the program's files answered by a sign-in page",
         {NginxServer::signInPageFor("\\.(wasm|data)$")}, {}, message(signInMessage("plavorin.wasm"))},
        {"plavorin.data alone answered by a sign-in page",
         {NginxServer::signInPageFor("\\.data$")}, {}, message(signInMessage("plavorin.data"))},
        {"the program's files sent to a sign-in page",
         {"location ~ \\.(wasm|data)$ { return 302 /connexion; }",
          NginxServer::signInPageFor("^/connexion$")},
         {}, message(signInMessage("plavorin.wasm"))},
        {"plavorin.wasm missing",
         {"location = " + siteFile("plavorin.wasm") + " { return 404; }"}, {},
         message(missingFileMessage("plavorin.wasm"))},
        {"plavorin.data missing",
         {"location = " + siteFile("plavorin.data") + " { return 404; }"}, {},
         message(missingFileMessage("plavorin.data"))},
        {"a policy of the server's own without 'wasm-unsafe-eval'", {},
         {"add_header Content-Security-Policy \"default-src 'self'\" always;"},
         message(policyMessage)},
        // Neither is a fault: a fetch takes an attachment as any answer, and
        // emscripten compiles a .wasm of another type from its bytes.
        {"the program's files as attachments",
         {"location ~ plavorin\\.(js|wasm|data)$ { add_header Content-Disposition attachment; }"},
         {}, runs},
        {"plavorin.wasm as application/octet-stream",
         {"location ~ \\.wasm$ { types { } default_type application/octet-stream; }"}, {}, runs},
    };
}

} // namespace

class ServerFaults : public testing::TestWithParam<std::string> {};

// Each case on a server of its own, all opened one after the other in one
// browser.
TEST_P(ServerFaults, AreNamedInFrench) {
    UnzippedSite site(PLAVORIN_WEB_ZIP);
    ASSERT_TRUE(site.ok()) << site.error();
    const std::vector<ServerCase> cases = serverCases();
    std::vector<std::unique_ptr<NginxServer>> servers;
    std::vector<std::string> arguments = {GetParam(), "starts"};
    for (const ServerCase& server : cases) {
        servers.push_back(std::make_unique<NginxServer>());
        servers.back()->serve(site.path());
        for (const std::string& lines : server.serverLines)
            servers.back()->addServerLines(lines);
        for (const std::string& lines : server.siteLines)
            servers.back()->addSiteLines(lines);
        ASSERT_TRUE(servers.back()->start()) << server.what << '\n' << servers.back()->errorLog();
        arguments.push_back(servers.back()->url());
    }
    VirtualDisplay display;
    PageDriver run(arguments, display.name(), seconds(840));
    ASSERT_TRUE(run.succeeded()) << run.report();
    const std::vector<std::string> starts = run.facts("start");
    ASSERT_EQ(starts.size(), cases.size()) << run.report();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        std::cout << GetParam() << ", " << cases[i].what << ": " << starts[i] << '\n';
        EXPECT_EQ(starts[i], cases[i].start) << cases[i].what;
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, ServerFaults, testing::Values("chromium", "firefox", "webkit"),
                         [](const testing::TestParamInfo<std::string>& info) {
                             return info.param;
                         });

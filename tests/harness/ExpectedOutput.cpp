/*
 * Holds and builds the texts that the program is expected to write. The crash report is spelled
 * out once, in Latin-1, and its UTF-8 form is converted from that, so the two cannot differ in
 * wording.
 */
#include "ExpectedOutput.h"

const std::string assetLines = "resources/Square.ttf charge\n"
                               "resources/Inversionz.ttf charge\n"
                               "resources/cour.ttf charge\n"
                               "resources/centaines.png charge\n"
                               "resources/dizaines.png charge\n"
                               "resources/unite.png charge\n";

std::string generationLines(const std::vector<int>& values) {
    std::string lines;
    for (int value : values)
        lines += "Generation : " + std::to_string(value) + "\n";
    return lines;
}

// é E9, û FB, ê EA.
std::string crashReportOpening(const std::string& lineEnd) {
    // The literals are split after some escapes because a hex escape takes in every hex digit that
    // follows: unsplit, the e after E9 would become part of the number.
    return "Une erreur est survenue lors du lancement du programme :" + lineEnd +
           "Des donn\xE9" "es n'ont pas p\xFB \xEA" "tre charg\xE9" "es, v\xE9" "rifiez que le "
           "dossier 'resources' soit dans le m\xEA" "me r\xE9" "pertoire que l'ex\xE9" "cutable "
           "et que ses fichiers sont complets" + lineEnd +
           "Source de l'erreur : ";
}

std::string crashReportOpeningInUtf8() {
    return utf8FromLatin1(crashReportOpening());
}

std::string utf8FromLatin1(const std::string& latin1) {
    std::string utf8;
    for (char byte : latin1) {
        unsigned char code = static_cast<unsigned char>(byte);
        if (code < 0x80) {
            utf8 += byte;
        } else {
            // Latin-1 codes equal Unicode code points, so two bytes are enough: é, E9, becomes C3
            // A9.
            utf8 += char(0xC0 | (code >> 6));
            utf8 += char(0x80 | (code & 0x3F));
        }
    }
    return utf8;
}

/*
 * Holds the text that tests compare whole with the program's standard output, so a missing, extra
 * or reordered line fails.
 */
#include "ExpectedOutput.h"

const std::string assetLines = "resources/Square.ttf charge\n"
                               "resources/Inversionz.ttf charge\n"
                               "resources/cour.ttf charge\n"
                               "resources/centaines.png charge\n"
                               "resources/dizaines.png charge\n"
                               "resources/unite.png charge\n";

// {0, 347} gives "Generation : 0\nGeneration : 347\n"; an empty list gives an empty string.
std::string generationLines(const std::vector<int>& values) {
    std::string lines;
    for (int value : values)
        lines += "Generation : " + std::to_string(value) + "\n";
    return lines;
}

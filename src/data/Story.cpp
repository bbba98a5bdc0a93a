/*
 * Pairs a story's JSON keys with pointers into the caller's object.
 */
#include "data/Story.h"

std::vector<JsonHelper::Field> Fields(Story& story) {
    return {{"Id", &story.Id}, {"Ten", &story.Ten}, {"NoiDung", &story.NoiDung}};
}

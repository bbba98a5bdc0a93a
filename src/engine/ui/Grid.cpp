/*
 * Places the active children on a grid by a running count, so an inactive child leaves no gap and
 * keeps its old position.
 */
#include "engine/ui/Grid.h"

#include "engine/core/GameObject.h"

namespace engine {

std::vector<Ref<Transform>> Grid::GetChildList() const {
    std::vector<Ref<Transform>> children;
    const Transform& t = transform();
    for (int i = 0; i < t.childCount(); ++i) {
        children.push_back(t.GetChild(i));
    }
    return children;
}

void Grid::LateArrange() {
    int placed = 0;
    for (Transform& child : transform().children()) {
        if (!child.gameObject()->activeSelf()) {
            continue;
        }
        int along = maxPerLine > 0 ? placed % maxPerLine : placed;
        int across = maxPerLine > 0 ? placed / maxPerLine : 0;
        if (arrangement == Arrangement::Horizontal) {
            child.localPosition = {along * cellWidth, across * cellHeight};
        } else {
            child.localPosition = {across * cellWidth, along * cellHeight};
        }
        ++placed;
    }
}

}  // namespace engine

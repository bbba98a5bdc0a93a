#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Transform;

// Lays out its active children in order: cell by cell along a line, `maxPerLine` to a line
// (0: one line), the first cell centred on the grid's own position.
class Grid : public ComponentOf<Grid> {
public:
    enum class Arrangement { Horizontal, Vertical };

    Arrangement arrangement = Arrangement::Vertical;
    float cellWidth = 100;
    float cellHeight = 100;
    int maxPerLine = 0;

    // The children in order, inactive ones included.
    std::vector<Ref<Transform>> GetChildList() const;
    // Places the children now (the frame loop's late step also does it every frame).
    void LateArrange() override;
};

}  // namespace engine

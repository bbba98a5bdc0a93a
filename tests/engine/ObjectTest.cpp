#include "engine/assets/Template.h"
#include "engine/core/World.h"
#include "engine/ui/Label.h"
#include "support/SceneFixture.h"

namespace {

using namespace engine;

class ObjectTest : public testing_support::SceneFixture {};

TEST_F(ObjectTest, DestroyEmptiesEveryReferenceAfterTheFrame) {
    auto parent = world->CreateObject("parent");
    auto child = world->CreateObject("child", &parent->transform());
    auto label = child->AddComponent<Label>();
    auto childTransform = parent->transform().GetChild(0);

    Destroy(parent);
    EXPECT_TRUE(child) << "removal waits for the frame";
    RunFrames(1);

    EXPECT_FALSE(parent);
    EXPECT_FALSE(child);
    EXPECT_FALSE(label);
    EXPECT_FALSE(childTransform);
    EXPECT_FALSE(world->Find("child"));
    EXPECT_TRUE(world->Roots().empty());
}

TEST_F(ObjectTest, DestroyTwiceAndCallsThroughEmptyReferencesAreHarmless) {
    auto object = world->CreateObject("object");
    auto label = object->AddComponent<Label>();
    Destroy(object);
    Destroy(object);
    RunFrames(1);
    Destroy(object);
    RunFrames(1);

    object->SetActive(false);
    label->text = "late";
    object->transform().GetChild(3)->gameObject()->SetActive(true);
    EXPECT_FALSE(object->transform().GetChild(0));
    EXPECT_EQ(object->transform().childCount(), 0);
}

TEST_F(ObjectTest, ChildrenKeepTheirOrderAndDetachAsRoots) {
    auto grid = world->CreateObject("grid");
    for (const char* name : {"a", "b", "c"}) {
        world->CreateObject(name, &grid->transform());
    }
    ASSERT_EQ(grid->transform().childCount(), 3);
    EXPECT_EQ(grid->transform().GetChild(1)->gameObject()->name, "b");
    EXPECT_FALSE(grid->transform().GetChild(3));
    EXPECT_FALSE(grid->transform().GetChild(-1));

    grid->transform().DetachChildren();
    EXPECT_EQ(grid->transform().childCount(), 0);
    EXPECT_EQ(world->Roots().size(), 4u);
}

TEST_F(ObjectTest, ActiveInHierarchyFollowsEveryAncestor) {
    auto top = world->CreateObject("top");
    auto middle = world->CreateObject("middle", &top->transform());
    auto leaf = world->CreateObject("leaf", &middle->transform());
    middle->SetActive(false);
    EXPECT_TRUE(leaf->activeSelf());
    EXPECT_FALSE(leaf->activeInHierarchy());
    EXPECT_FALSE(world->Find("leaf")) << "Find sees active objects only";
    middle->SetActive(true);
    EXPECT_TRUE(leaf->activeInHierarchy());
}

TEST_F(ObjectTest, InstantiateMakesAFreshDeepCopyEachTime) {
    auto made = Build(R"({"name": "row", "pos": [10, 20], "scale": 2,
        "children": [{"name": "text", "label": {"text": "một"}}]})");
    auto first = Instantiate(*made.Get());
    auto second = Instantiate(*made.Get());
    first->transform().GetChild(0)->gameObject()->GetComponent<Label>()->text = "hai";

    EXPECT_EQ(second->transform().GetChild(0)->gameObject()->GetComponent<Label>()->text, "một");
    EXPECT_EQ(second->transform().localPosition, (Vec2{10, 20}));
    EXPECT_EQ(second->transform().localScale, (Vec2{2, 2}));
    EXPECT_NE(first.Get(), second.Get());
}

TEST_F(ObjectTest, SetParentKeepsLocalPlacementUnlessAskedToKeepTheWorldOne) {
    auto panel = world->CreateObject("panel");
    panel->transform().localPosition = {100, 50};
    panel->transform().localScale = {2, 2};
    auto screen = world->CreateObject("screen");
    screen->transform().localPosition = {10, 10};

    screen->transform().SetParent(&panel->transform());
    EXPECT_EQ(screen->transform().localPosition, (Vec2{10, 10}));
    EXPECT_EQ(screen->transform().WorldPosition(), (Vec2{120, 70}));

    screen->transform().SetParent(nullptr, true);
    EXPECT_EQ(screen->transform().WorldPosition(), (Vec2{120, 70}));
    EXPECT_EQ(screen->transform().localScale, (Vec2{2, 2}));
}

}  // namespace

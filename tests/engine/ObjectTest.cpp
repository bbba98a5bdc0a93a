#include <map>
#include <string>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/automation/TreePath.h"
#include "engine/core/TreeWalk.h"
#include "engine/core/World.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Label.h"
#include "support/SceneFixture.h"

namespace {

using namespace engine;

class ObjectTest : public testing_support::SceneFixture {};

TEST_F(ObjectTest, DestroyEmptiesEveryReferenceAfterTheFrame) {
    auto parent = world->CreateObject("parent");
    auto child = world->CreateObject("child", &parent->transform());
    auto label = child->AddComponent<Label>();
    // References of three kinds are held into one subtree, to an object, a component and a
    // transform, and destroying the parent has to empty them all.
    auto childTransform = parent->transform().GetChild(0);
    world->CreateObject("hidden", &child->transform())->SetActive(false);
    EXPECT_EQ(world->ObjectCount(), 3u) << "inactive ones count too";

    Destroy(parent);
    EXPECT_TRUE(child) << "removal waits for the frame";
    RunFrames(1);
    EXPECT_EQ(world->ObjectCount(), 0u);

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
    // The second call comes before the removal and the third after it, when the reference is
    // already empty.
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
    // An index past the end or below zero gives an empty reference, not an error.
    EXPECT_FALSE(grid->transform().GetChild(3));
    EXPECT_FALSE(grid->transform().GetChild(-1));

    grid->transform().DetachChildren();
    EXPECT_EQ(grid->transform().childCount(), 0);
    // The grid itself and its three former children make four roots.
    EXPECT_EQ(world->Roots().size(), 4u);
}

TEST_F(ObjectTest, ActiveInHierarchyFollowsEveryAncestor) {
    auto top = world->CreateObject("top");
    auto middle = world->CreateObject("middle", &top->transform());
    auto leaf = world->CreateObject("leaf", &middle->transform());
    middle->SetActive(false);
    // The leaf's own flag is untouched; only the answer that takes its ancestors into account
    // changes, and it changes back with the middle object.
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
    // The change goes to a child of the first copy, so a copy that shared its children or their
    // components would show "hai" in the second one too.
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
    // The parent's scale applies to the child's offset: 100 + 2 * 10 = 120 and 50 + 2 * 10 = 70.
    EXPECT_EQ(screen->transform().WorldPosition(), (Vec2{120, 70}));

    // With true the world placement is kept, so the local scale has to take in the 2 that came
    // from the panel.
    screen->transform().SetParent(nullptr, true);
    EXPECT_EQ(screen->transform().WorldPosition(), (Vec2{120, 70}));
    EXPECT_EQ(screen->transform().localScale, (Vec2{2, 2}));
}

TEST_F(ObjectTest, MovesThroughAnEmptyReferenceChangeNothing) {
    Ref<GameObject> empty;
    auto parent = world->CreateObject("parent");
    auto child = world->CreateObject("child", &parent->transform());
    child->transform().localPosition = {3, 4};

    EXPECT_NO_THROW(empty->transform().SetParent(&parent->transform()));
    EXPECT_NO_THROW(Ref<Transform>()->SetParent(nullptr, true));
    EXPECT_NO_THROW(child->transform().SetParent(&empty->transform(), true));
    // Here the object is still created, but as a root, which makes the second root counted below.
    EXPECT_NO_THROW(world->CreateObject("late", &empty->transform()));
    EXPECT_NO_THROW(parent->transform().GetChild(5)->DetachChildren());
    EXPECT_FALSE(FindByPath(*Ref<Transform>(), "0").has_value()) << "no tree to look in";

    EXPECT_EQ(child->transform().parent(), &parent->transform());
    EXPECT_EQ(child->transform().localPosition, (Vec2{3, 4}));
    EXPECT_EQ(parent->transform().childCount(), 1);
    EXPECT_EQ(world->Roots().size(), 2u) << "the late object stays a root";
}

// Something written on the stand-in of kind T, and whether a stand-in shows it.
template <class T>
struct Mark;

// Mark has no general definition, so a kind added to the list below without its own version does
// not compile. A fresh object is active, so being inactive is the mark.
template <>
struct Mark<GameObject> {
    static void Write(GameObject& object) { object.SetActive(false); }
    static bool Shows(const GameObject& object) { return !object.activeSelf(); }
};

// A fresh transform sits at zero, so any other position counts as a mark.
template <>
struct Mark<Transform> {
    static void Write(Transform& t) { t.localPosition = {5, 7}; }
    static bool Shows(const Transform& t) { return t.localPosition != Vec2{}; }
};

// A fresh label has no text, so any text counts as left over.
template <>
struct Mark<Label> {
    static void Write(Label& label) { label.text = "left over"; }
    static bool Shows(const Label& label) { return !label.text.empty(); }
};

// A fresh camera is not the main one; a flag left set would make later empty references look like
// the main camera.
template <>
struct Mark<Camera> {
    static void Write(Camera& camera) { camera.isMain = true; }
    static bool Shows(const Camera& camera) { return camera.isMain; }
};

template <class T>
class EmptyRefTest : public testing::Test {};

using StandInKinds = testing::Types<GameObject, Transform, Label, Camera>;
TYPED_TEST_SUITE(EmptyRefTest, StandInKinds);

TYPED_TEST(EmptyRefTest, WhatOneEmptyReferenceWritesNoOtherReads) {
    Ref<TypeParam> one;
    Ref<TypeParam> another;
    Mark<TypeParam>::Write(*one);
    EXPECT_FALSE(Mark<TypeParam>::Shows(*another));
    Mark<TypeParam>::Write(*one);
    EXPECT_FALSE(Mark<TypeParam>::Shows(*one)) << "not even the same reference";
}

class TreeWalkTest : public testing_support::SceneFixture {
protected:
    // The roots are a, g and f in that order. Under a come b, inactive with child c, and d with
    // child e; g is inactive too, so a walk over active objects gives a, d, e, f.
    TreeWalkTest() {
        Build(R"({"name": "a", "children": [
            {"name": "b", "active": false, "children": [{"name": "c"}]},
            {"name": "d", "children": [{"name": "e"}]}]})");
        Build(R"({"name": "g", "active": false})");
        Build(R"({"name": "f"})");
    }

    using Names = std::vector<std::string>;
};

TEST_F(TreeWalkTest, WalkActiveFollowsItsTable) {
    struct Case {
        const char* what;
        std::map<std::string, Walk> asks;  // by name; Continue for the rest
        Names visited;
        Walk result;
    };
    // The result is Stop only when the visitor stopped the walk; skipping a subtree still ends in
    // Continue.
    const Case cases[] = {
        {"tree order, inactive subtrees passed over", {}, {"a", "d", "e", "f"}, Walk::Continue},
        {"SkipChildren goes on past the subtree",
         {{"d", Walk::SkipChildren}},
         {"a", "d", "f"},
         Walk::Continue},
        {"Stop ends the walk, later roots too", {{"d", Walk::Stop}}, {"a", "d"}, Walk::Stop},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Names visited;
        Walk result = WalkActive(world->Roots(), [&](GameObject& object) {
            visited.push_back(object.name);
            // An object without an entry continues, so each row names just the object where the
            // walk should turn.
            auto ask = c.asks.find(object.name);
            return ask == c.asks.end() ? Walk::Continue : ask->second;
        });
        EXPECT_EQ(visited, c.visited);
        EXPECT_EQ(result, c.result);
    }
}

TEST_F(TreeWalkTest, AnEmptyTreeVisitsNothing) {
    int visits = 0;
    Walk result = WalkActive({}, [&](GameObject&) {
        ++visits;
        // Stop makes a stray visit show twice, in the count and in the result.
        return Walk::Stop;
    });
    EXPECT_EQ(result, Walk::Continue);
    EXPECT_EQ(visits, 0);
}

TEST_F(TreeWalkTest, EachSubtreeStartsFromWhatItsParentLeftAndWalkTreeSeesInactiveOnes) {
    Names paths;
    auto record = [&](const GameObject& object, std::string& path) {
        // The path is changed in place and passed down, and each child starts from its own copy.
        // After /a/b/c, d therefore starts from /a and gives /a/d, and the root f starts from the
        // empty string again.
        path += "/" + object.name;
        paths.push_back(path);
        return Walk::Continue;
    };
    WalkActive(world->Roots(), std::string(), record);
    EXPECT_EQ(paths, (Names{"/a", "/a/d", "/a/d/e", "/f"}));
    paths.clear();
    // This walk takes a single object and its subtree, so f is missing while the inactive b and
    // its child appear.
    WalkTree(*world->Roots()[0], std::string(), record);
    EXPECT_EQ(paths, (Names{"/a", "/a/b", "/a/b/c", "/a/d", "/a/d/e"}));
}

TEST_F(TreeWalkTest, AChildAddedOnTheWayIsVisitedARootIsNot) {
    Names visited;
    WalkActive(world->Roots(), [&](GameObject& object) {
        visited.push_back(object.name);
        // Acting on a single name keeps the additions to one; e is the last child of d, so the new
        // child comes right after it in the same list.
        if (object.name == "e") {
            world->CreateObject("late", &world->Find("d")->transform());
            world->CreateObject("root");
        }
        return Walk::Continue;
    });
    // The child added under d is reached because d's children are still being walked, while the
    // walk keeps to the roots it was given.
    EXPECT_EQ(visited, (Names{"a", "d", "e", "late", "f"}));
}

}  // namespace

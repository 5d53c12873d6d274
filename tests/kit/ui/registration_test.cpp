/*
 * Checks how the element makers treat the identifier passed in. A default CID makes each maker
 * register a new entity: HighestID rises by one and the new CID points at the made thing. An
 * existing identifier registers nothing: the made thing answers under that CID, and the CID still
 * resolves to the owner. NewText has no identifier argument, so only its registering case runs.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "ui/box.h"
#include "ui/element.h"
#include "ui/text_box.h"
#include "ui/ui_fixture.h"
#include "zarn/event/event.h"

namespace ui {
namespace {

using testing::UiTest;
using zarn::event::CID;

using Registration = UiTest;

// What a maker made, and under which identifier it answers.
struct Made {
    // The made object and the CID it reports; for a given identifier, the two may resolve to
    // different entities.
    std::shared_ptr<zarn::event::Entity> entity;
    CID cid;
};

TEST_F(Registration, IdentifierZeroRegistersTheNewThingAGivenOneRegistersNothing) {
    auto owner = zarn::event::testing::NewThing();
    struct Maker {
        const char* name;
        bool takesIdentifier;
        std::function<Made(CID)> make;
    };
    const Maker makers[] = {
        {"NewBox", true,
         [](CID cid) {
             // A box's mouse space carries the box's own CID and the unassigned collision label.
             auto box = NewBox(cid, 10, 10, 40, 20, nullptr, 0);
             EXPECT_EQ(box->Space.GetCID(), box->CID);
             EXPECT_EQ(box->Space.GetLabel(), zarn::collision::LabelUnassigned);
             return Made{box, box->CID};
         }},
        {"NewTextBox", true,
         [this](CID cid) {
             auto box = NewTextBox(cid, 10, 10, 40, 20, 4, 4, font, nullptr, 0);
             EXPECT_EQ(box->Space.GetCID(), box->CID);
             return Made{box, box->CID};
         }},
        {"NewUI", true,
         [](CID cid) {
             auto element = NewUI(cid, 1, 2, nullptr, 0);
             return Made{element, element->CID};
         }},
        {"NewText", false,
         [this](CID) {
             auto element = NewText(font, "Continue", 300, 300, 0);
             return Made{element, element->CID};
         }},
    };
    for (const Maker& m : makers) {
        SCOPED_TRACE(m.name);
        auto before = zarn::event::HighestID();
        const Made own = m.make(CID());
        EXPECT_EQ(zarn::event::HighestID(), before + 1);
        // The new identifier is the next number, before + 1, and it resolves to the thing just
        // made.
        EXPECT_EQ(own.cid.Index(), before + 1);
        EXPECT_EQ(own.cid.E(), own.entity);

        if (!m.takesIdentifier) continue;
        before = zarn::event::HighestID();
        // Passing the owner's id must leave HighestID unchanged, and the id keeps resolving to the
        // owner, not to the new box or element.
        const Made given = m.make(owner->id);
        EXPECT_EQ(zarn::event::HighestID(), before);
        EXPECT_EQ(given.cid, owner->id);
        EXPECT_EQ(given.cid.E(), owner);
    }
}

}  // namespace
}  // namespace ui

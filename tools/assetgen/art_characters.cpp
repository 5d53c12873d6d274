// The guard and the player: their sheets, cell by cell as the animation maps
// address them, and the loose body parts of the player.
#include "assetgen/art.h"
#include "assetgen/draw.h"
#include "assetgen/figure.h"
#include "assetgen/palette.h"

namespace assetgen {

namespace {

// Copies the pose with its near hand, held item and aim replaced; left out, the item and aim are
// cleared.
Pose With(Pose p, Point nearHand, Held held = Held::Nothing, Point aim = {0, 0}) {
    p.nearHand = nearHand;
    p.held = held;
    p.aim = aim;
    return p;
}

// Sets the flash flag, used below for the firing variants of the aim poses.
Pose Flashing(Pose p) {
    p.flash = true;
    return p;
}

// Columns index this table as Right, Down, Up.
constexpr Facing kFacings[] = {Facing::Right, Facing::Down, Facing::Up};

// Columns 0-2 of rows 0, 2 and 3 are the guard's stand, pistol and rifle
// poses; the spare columns hold the same poses talking on the radio or firing.
Canvas GoonCell(int col, int row) {
    const Look look = GuardLook();
    // Row 1 has six cells, two per facing: col / 2 picks the facing and even columns step 1, odd
    // -1, so col 3 is Down stepping -1.
    if (row == 1) {
        const Facing facing = kFacings[col / 2];
        return DrawFigure(look, Standing(facing, col % 2 == 0 ? 1 : -1));
    }
    // In the other rows col % 3 picks the facing, so col 4 is the Down variant of col 1.
    const Facing facing = kFacings[col % 3];
    const bool spare = col >= 3;
    if (row == 0) {
        Pose p = Standing(facing);
        if (spare) {
            // The hand goes to the ear on the side the figure faces: x 9.5 facing right, x 5
            // otherwise.
            const Point ear = facing == Facing::Right ? Point{9.5, 11} : Point{5, 11};
            p = With(p, ear, Held::Grenade);  // a radio: a small dark box at the ear
        }
        return DrawFigure(look, p);
    }
    // Row 2 aims a pistol and row 3 a rifle; spare columns add the flash.
    const Pose aim = Aiming(facing, row == 2 ? Held::Pistol : Held::Rifle);
    return DrawFigure(look, spare ? Flashing(aim) : aim);
}

Canvas PlayerCell(int col, int row) {
    const Look look = PlayerLook();
    switch (row) {
        case 0:
            // Columns 0-2 stand in each facing; column 3 faces down with the near hand raised at
            // 3, 9.
            if (col < 3) return DrawFigure(look, Standing(kFacings[col]));
            return DrawFigure(look, With(Standing(Facing::Down), {3.0, 9.0}));  // a wave
        case 1:
            // Row 1 steps right both ways, then a single step down and up.
            if (col < 2) return DrawFigure(look, Standing(Facing::Right, col == 0 ? 1 : -1));
            return DrawFigure(look, Standing(col == 2 ? Facing::Down : Facing::Up, 1));
        case 2: {
            // Four knife poses, one per column, each with its own hand position and aim.
            const Pose stabs[] = {
                With(Standing(Facing::Right), {4.5, 12.5}, Held::Knife, {0.3, -1}),
                With(Standing(Facing::Right), {10.5, 16.5}, Held::Knife, {1, 0}),
                With(Standing(Facing::Up), {12.5, 8.5}, Held::Knife, {0, -1}),
                With(Standing(Facing::Down), {6.5, 21.5}, Held::Knife, {0, 1}),
            };
            return DrawFigure(look, stabs[col]);
        }
        case 3:
            // Even columns pick the first variant of the lying figure; columns 2 and 3 hold the
            // knife.
            return DrawLyingTop(look, col % 2 == 0, col < 2 ? Held::Nothing : Held::Knife);
        case 4:
        case 5:
        case 6: {
            // Rows 4, 5 and 6 are throws facing right, up and down; column 3 holds the grenade
            // where the hand rests.
            const Facing facing = row == 4 ? Facing::Right : row == 5 ? Facing::Up : Facing::Down;
            const Pose base = Standing(facing);
            if (col == 3) return DrawFigure(look, With(base, base.nearHand, Held::Grenade));
            static const Point kHands[3][3] = {
                {{3.5, 10.5}, {5.5, 3.5}, {13.5, 14.0}},   // right: back, over (behind the head), forward
                {{12.5, 20.0}, {12.5, 9.0}, {11.0, 5.0}},  // up
                {{3.0, 9.0}, {5.0, 14.0}, {6.5, 22.0}},    // down
            };
            // row - 4 maps rows 4-6 onto the table's rows 0-2.
            const Point hand = kHands[row - 4][col];
            if (facing == Facing::Up) {
                Pose p = With(base, {3.5, 19.5});
                p.farHand = hand;
                // The throwing hand is the far one from behind; draw it near.
                p.nearHand = hand;
                // The grenade is held in the first two columns; the third has let it go.
                p.held = col < 2 ? Held::Grenade : Held::Nothing;
                return DrawFigure(look, p);
            }
            return DrawFigure(look, With(base, hand, col < 2 ? Held::Grenade : Held::Nothing));
        }
        case 7: {
            if (col < 3) return DrawFigure(look, Aiming(kFacings[col], Held::Pistol));
            // Column 3 of row 7 has both hands high and feet apart.
            Pose rope = Standing(Facing::Down);
            rope.nearHand = {8.5, 5.0};
            rope.farHand = {9.5, 9.0};
            rope.nearFoot = {7.0, 27.0};
            rope.farFoot = {10.0, 28.5};
            return DrawFigure(look, rope);
        }
        default: {
            if (col < 3) return DrawFigure(look, Aiming(kFacings[col], Held::Rifle));
            // Column 3 of row 8 is lifted by 4 with both hands low at y 22 and feet spread.
            Pose slump = Standing(Facing::Down);
            slump.lift = 4;
            slump.nearHand = {4.5, 22.0};
            slump.farHand = {11.5, 22.0};
            slump.nearFoot = {4.0, 28.5};
            slump.farFoot = {12.0, 28.5};
            return DrawFigure(look, slump);
        }
    }
}

Canvas CrawlCell(int, int row) {
    const Look look = PlayerLook();
    // One column of five rows: two lying frames, the variant with the extra flag set, then knife
    // and, for row 4 and beyond, pistol.
    switch (row) {
        case 0: return DrawLyingSide(look, 0, Held::Nothing);
        case 1: return DrawLyingSide(look, 1, Held::Nothing);
        case 2: return DrawLyingSide(look, 0, Held::Nothing, true);
        case 3: return DrawLyingSide(look, 0, Held::Knife);
        default: return DrawLyingSide(look, 0, Held::Pistol);
    }
}

// An early stand-in for the player: flat colours, no shading.
Canvas ProtoCell(int col, int) {
    const Look proto{Rgb(200, 200, 210), Rgb(120, 120, 130), Rgb(190, 60, 160), Rgb(120, 40, 110),
                     Rgb(60, 60, 70), Rgb(240, 240, 240), false, false, false};
    // Columns 0-2 step 1, 0 and -1.
    const int steps[] = {1, 0, -1};
    return DrawFigure(proto, Standing(Facing::Right, steps[col]));
}

// A loose part: a rounded limb that fills its image, outlined inside it.
Canvas Part(int w, int h, Rgba colour, Rgba end, int endRows) {
    Canvas c(w, h);
    // The limb fills all but a one-pixel border, with a lighter left column.
    Fill(c, 1, 1, w - 2, h - 2, colour);
    Fill(c, 1, 1, 1, h - 2, Shade(colour, 1.2));
    // The end colour covers the last endRows rows above the bottom border: for h 9 and endRows 2,
    // rows 6 and 7.
    if (endRows > 0) Fill(c, 1, h - 1 - endRows, w - 2, endRows, end);
    Outline(c, pal::kInk);
    // Clearing the corners after the outline rounds the part.
    c.Set(0, 0, kClear);
    c.Set(w - 1, 0, kClear);
    c.Set(0, h - 1, kClear);
    c.Set(w - 1, h - 1, kClear);
    return c;
}

Canvas PartHead() {
    const Look look = PlayerLook();
    // An 8 x 10 head: hair over the top rows, an accent band on row 5 with brighter pixels at x 2
    // and 5, and darker skin at row 7.
    Canvas c(8, 10);
    Fill(c, 1, 2, 6, 7, look.skin);
    Fill(c, 1, 1, 6, 3, look.hair);
    Fill(c, 2, 0, 4, 1, look.hair);
    Fill(c, 1, 5, 6, 1, look.accent);
    c.Set(2, 5, Shade(look.accent, 1.5));
    c.Set(5, 5, Shade(look.accent, 1.5));
    c.Set(3, 7, Shade(look.skin, 0.8));
    c.Set(4, 7, Shade(look.skin, 0.8));
    Outline(c, pal::kInk);
    return c;
}

Canvas PartTorso() {
    const Look look = PlayerLook();
    // A 10 x 16 torso shaded by the shirt's ramp, lighter left and darker right, with skin at the
    // neck and an accent band on row 11 holding one brass pixel.
    Canvas c(10, 16);
    const Ramp shirt = MakeRamp(look.shirt);
    Fill(c, 1, 1, 8, 14, shirt.mid);
    Fill(c, 1, 1, 1, 14, shirt.light);
    Fill(c, 8, 1, 1, 14, shirt.dark);
    Fill(c, 4, 1, 2, 2, Shade(look.skin, 0.9));
    Fill(c, 1, 11, 8, 1, look.accent);
    c.Set(4, 11, pal::kBrass);
    Outline(c, pal::kInk);
    return c;
}

}  // namespace

void AddCharacters(std::vector<Painting>& out) {
    const Look player = PlayerLook();
    // Sheet takes columns, rows and cell size: 6 x 4 cells of 16 x 32 match GoonCell's columns 0-5
    // and rows 0-3.
    out.push_back({"16x32/goon_sheet.png", [] { return Sheet(6, 4, 16, 32, GoonCell); }});
    // The single goon image is the down-facing stand of the sheet.
    out.push_back({"16x32/goon_1.png", [] { return GoonCell(1, 0); }});
    // 4 x 9 cells cover PlayerCell's columns 0-3 and rows 0-8.
    out.push_back({"16x32/player_sheet.png", [] { return Sheet(4, 9, 16, 32, PlayerCell); }});
    out.push_back({"32x16/player_crawl.png", [] { return Sheet(1, 5, 32, 16, CrawlCell); }});
    out.push_back({"16x32/proto_run.png", [] { return Sheet(3, 1, 16, 32, ProtoCell); }});
    out.push_back({"raw/p_head.png", PartHead});
    out.push_back({"raw/p_torso.png", PartTorso});
    out.push_back({"raw/p_shadow.png", [] {
                       Canvas c(10, 5);
                       // A 10 x 5 shadow, with a smaller ellipse drawn over it at alpha 130.
                       Ellipse(c, 5, 2.5, 5, 2.5, pal::kShadow);
                       Ellipse(c, 5, 2.5, 3, 1.5, WithAlpha(pal::kShadow, 130));
                       return c;
                   }});
    // The right limbs use a darker shade than the left; these colours are copied into the lambdas
    // because the paintings outlive this function.
    const Rgba shirt = player.shirt, arm = Shade(player.shirt, 0.85), pants = player.pants;
    out.push_back({"raw/p_Larmupper.png", [=] { return Part(5, 8, shirt, shirt, 0); }});
    // Lower limbs end in two rows of skin or boots.
    out.push_back({"raw/p_Larmlower.png", [=] { return Part(3, 9, shirt, player.skin, 2); }});
    out.push_back({"raw/p_Rarmupper.png", [=] { return Part(4, 7, arm, arm, 0); }});
    out.push_back({"raw/p_Rarmlower.png", [=] { return Part(4, 8, arm, player.skin, 2); }});
    out.push_back({"raw/p_Llegupper.png", [=] { return Part(3, 5, pants, pants, 0); }});
    out.push_back({"raw/p_Lleglower.png", [=] { return Part(4, 7, pants, player.boots, 2); }});
    out.push_back({"raw/p_Rlegupper.png", [=] { return Part(3, 5, Shade(pants, 0.85), pants, 0); }});
    out.push_back({"raw/p_Rleglower.png", [=] { return Part(4, 8, Shade(pants, 0.85), player.boots, 2); }});
}

}  // namespace assetgen

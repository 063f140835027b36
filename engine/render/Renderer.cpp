// The GLES2 batcher: queueing, sorting, batching and the GL calls of a pass.
#include "engine/render/Renderer.h"

#include "engine/core/Log.h"
#include "engine/platform/GLView.h"
#include "engine/render/FillArea.h"
#include "engine/render/Image.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <utility>

namespace engine {
namespace {

// Sixteen-bit indices reach 65535 vertices (0xFFFF restarts); longer batches go in pieces.
constexpr uint32_t kQuadsPerDraw = 16383;
// llvmpipe draws an axis-aligned quad as one rectangle, much faster than two triangles, only
// when the run of indices its rasteriser gets holds whole quads, and it cuts a longer draw
// into runs of 1023 indices. A restart index after every 170 quads (1020 indices) cuts the
// draw there instead, so one draw call keeps every quad whole.
constexpr uint32_t kQuadsPerRun = 170;
// The fixed restart index for GL_UNSIGNED_SHORT. It cannot be mistaken for a vertex: the highest
// index used is 16383 * 4 - 1 = 65531.
constexpr GLushort kRestartIndex = 0xFFFF;
constexpr GLenum kPrimitiveRestartFixedIndex = 0x8D69; // OpenGL ES 3.0 and later

// Indices for `quads` quads: GL_TRIANGLES, with a restart index between runs.
uint32_t indexCount(uint32_t quads, bool restart) {
    // `quads` must be at least 1, as the unsigned subtraction would wrap at 0. A restart stands
    // only between runs, not after the last: 170 quads take 1020 indices, 171 take 1026 + 1 =
    // 1027.
    return quads * 6 + (restart ? (quads - 1) / kQuadsPerRun : 0);
}

bool hasPrimitiveRestart() {
    // "OpenGL ES 3.2" gives 3, as %d stops at the dot. A null string, or one that does not begin
    // this way, counts as no restart support, and the plain index list is used.
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    int major = 0;
    return version && std::sscanf(version, "OpenGL ES %d", &major) == 1 && major >= 3;
}

// The projection is a scale in xy and an offset in zw, computed by bindTarget(). In a target 480
// points wide, x = 240 becomes 240 * 2 / 480 - 1 = 0, the middle of clip space.
const char* kVertexShader = R"(
attribute vec2 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform vec4 u_projection;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
void main() {
    gl_Position = vec4(a_position * u_projection.xy + u_projection.zw, 0.0, 1.0);
    v_color = a_color;
    v_texCoord = a_texCoord;
}
)";

// Texel and vertex colour are both premultiplied, so multiplying them component by component gives
// a premultiplied result again.
const char* kTextureColorFragment = R"(
precision mediump float;
uniform sampler2D u_texture;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
void main() {
    gl_FragColor = texture2D(u_texture, v_texCoord) * v_color;
}
)";

// Most sprites are drawn untinted and opaque: their batches skip the colour multiply, which
// is a noticeable share of a software rasteriser's per-pixel work.
const char* kTextureFragment = R"(
precision mediump float;
uniform sampler2D u_texture;
varying mediump vec2 v_texCoord;
void main() {
    gl_FragColor = texture2D(u_texture, v_texCoord);
}
)";

const char* kColorFragment = R"(
precision mediump float;
varying lowp vec4 v_color;
void main() {
    gl_FragColor = v_color;
}
)";

// Builds the list for quads 0 to 16382 once; draws use a prefix of it and shift the vertex
// pointers instead. Corners follow Quad's order, so quad 1 is 4, 5, 6 and 6, 5, 7. With restarts
// the list holds 98298 + 96 indices.
std::vector<GLushort> quadIndices(bool restart) {
    std::vector<GLushort> indices;
    indices.reserve(indexCount(kQuadsPerDraw, restart));
    for (uint32_t q = 0; q < kQuadsPerDraw; ++q) {
        // Restarts sit at fixed places counted from the list's start, which is what lets
        // indexCount() give the length of a prefix for any number of quads.
        if (restart && q > 0 && q % kQuadsPerRun == 0) indices.push_back(kRestartIndex);
        const GLushort v = GLushort(q * 4);
        const GLushort quad[6] = {
            v, GLushort(v + 1), GLushort(v + 2), GLushort(v + 2), GLushort(v + 1), GLushort(v + 3)};
        indices.insert(indices.end(), quad, quad + 6);
    }
    return indices;
}

QuadBounds boundsOf(const Quad& q) {
    // All four corners are compared because a rotated or mirrored quad may have its smallest x or
    // y at any of them.
    return {std::min(std::min(q.bl.x, q.br.x), std::min(q.tl.x, q.tr.x)),
            std::min(std::min(q.bl.y, q.br.y), std::min(q.tl.y, q.tr.y)),
            std::max(std::max(q.bl.x, q.br.x), std::max(q.tl.x, q.tr.x)),
            std::max(std::max(q.bl.y, q.br.y), std::max(q.tl.y, q.tr.y))};
}

// An axis-aligned quad, whose corners' box is `b`, over all of a target of `size` points.
bool coversTarget(const Quad& q, const QuadBounds& b, Size size) {
    // The box alone is not enough: a rotated quad's box can contain the target while the quad
    // leaves its corners bare. The comparison is exact, so a quad that is only nearly upright does
    // not count, which costs a missed saving but never a wrong picture.
    const bool upright =
        q.bl.x == q.tl.x && q.br.x == q.tr.x && q.bl.y == q.br.y && q.tl.y == q.tr.y;
    return upright && b.minX <= 0 && b.minY <= 0 && b.maxX >= size.width &&
           b.maxY >= size.height;
}

bool untinted(const Quad* quads, size_t count) {
    // The AND of the four bytes is 255 only when each of them is 255.
    const auto white = [](const Vertex& v) { return (v.r & v.g & v.b & v.a) == 255; };
    for (const Quad* q = quads; q != quads + count; ++q)
        if (!white(q->bl) || !white(q->br) || !white(q->tl) || !white(q->tr)) return false;
    return true;
}

} // namespace

QuadBounds QuadBounds::joined(const QuadBounds& o) const {
    return {std::min(minX, o.minX), std::min(minY, o.minY), std::max(maxX, o.maxX),
            std::max(maxY, o.maxY)};
}

std::unique_ptr<Renderer> Renderer::create(GLView* view) {
    std::unique_ptr<Renderer> renderer(new Renderer(view));
    // When init() fails the half-built renderer is destroyed here; buffers not yet generated still
    // have the name 0, which the destructor skips.
    if (!renderer->init()) return nullptr;
    return renderer;
}

Renderer::~Renderer() {
    if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
    if (indexBuffer_) glDeleteBuffers(1, &indexBuffer_);
}

bool Renderer::init() {
    if (!textureColor_.build("texture-color", kVertexShader, kTextureColorFragment) ||
        !texture_.build("texture", kVertexShader, kTextureFragment) ||
        !color_.build("color", kVertexShader, kColorFragment)) {
        log("renderer: the shaders do not build; nothing will be drawn");
        return false;
    }
    GLint maxTextureSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize);
    if (maxTextureSize > 0) Image::setMaxSide(maxTextureSize);
    // Settled before the indices are built, because the same flag decides whether the list holds
    // 0xFFFF entries and how many indices draw() asks for. The two must agree, or draws would end
    // in the middle of a quad.
    restart_ = hasPrimitiveRestart();
    if (restart_) glEnable(kPrimitiveRestartFixedIndex);
    const std::vector<GLushort> indices = quadIndices(restart_);
    glGenBuffers(1, &indexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(GLushort)),
                 indices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &vertexBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // The attribute arrays stay enabled from here on; passes only move their pointers. Depth test
    // and culling likewise stay off, so the order of draws alone decides what is on top, and
    // mirrored quads still show.
    glEnableVertexAttribArray(ShaderProgram::kPosition);
    glEnableVertexAttribArray(ShaderProgram::kColor);
    glEnableVertexAttribArray(ShaderProgram::kTexCoord);
    glEnable(GL_BLEND);
    glBlendFunc(blend_.src, blend_.dst);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    resetQueue();
    return true;
}

void Renderer::beginFrame(Size designSize) {
    resetQueue();
    // Work drawn since the last frame ended opens this frame's counts, and between_ starts again
    // from zero.
    stats_ = std::exchange(between_, {});
    const Size pixels = view_ ? view_->getFrameSize() : designSize;
    frameTarget_ = {0, int(pixels.width), int(pixels.height), designSize};
    if (view_) {
        frameTarget_.originX = view_->getFrameOriginX();
        frameTarget_.originY = view_->getFrameOriginY();
        const Size drawable = view_->getDrawableSize();
        // Comparing sizes catches a bar that the origin does not show: with a drawable 801 pixels
        // wide and a frame of 800 at origin 0, one column lies outside the frame. A drawable
        // without a size counts as no box.
        frameTarget_.boxed = drawable.width > 0 && drawable.height > 0 && drawable != pixels;
    }
    groups_[0].target = frameTarget_;
    groups_[0].clear = clearColor_;
    inFrame_ = true;
}

void Renderer::endFrame() {
    if (!inFrame_) return;
    if (openGroups_.size() > 1) {
        log("renderer: %zu render targets or clips left open at the end of the frame",
            openGroups_.size() - 1);
        // Only the stack is cut back to group 0. The groups left open are still drawn, since each
        // push already put a command for its group into the parent.
        openGroups_.resize(1);
    }
    // Group 0 is the frame itself, so the search for render targets starts at 1. Clips do not
    // count, but a single nested target makes the whole frame be drawn.
    bool watched = drawEveryFrame_ || !afterFrame_.empty();
    for (uint32_t i = 1; i < groupsUsed_ && !watched; ++i)
        watched = groups_[i].kind == Group::Target;
    if (watched) drawPass(0);
    // Cleared only after the pass, whose counting reads it, and before the tasks, so that a target
    // one of them pushes and pops is drawn at once and counts towards the next frame.
    inFrame_ = false;
    resetQueue();
    std::vector<std::function<void()>> tasks;
    // Swapped into a local list so that a task may call runAfterNextFrame() again: the new task
    // waits for the following frame and does not disturb this loop.
    tasks.swap(afterFrame_);
    for (auto& task : tasks)
        task();
}

void Renderer::addClear(Color4F color, float globalZ) {
    Command command;
    command.kind = Command::Clear;
    command.z = globalZ;
    command.color = color;
    // Sorted by z with the quads around it. Being a command of its own, it also ends the run that
    // addQuad() could lengthen.
    groups_[openGroups_.back()].commands.push_back(command);
}

void Renderer::pushRenderTarget(const RenderTarget& target, float globalZ,
                                std::optional<Color4F> clear) {
    Group& group = groups_[openGroup(Group::Target, globalZ)];
    group.target = target;
    // Assigned even when no colour is given: group slots are reused, and the colour of an earlier
    // push would otherwise remain.
    group.clear = clear;
}

void Renderer::popRenderTarget() {
    closeGroup(Group::Target);
}

void Renderer::pushScissor(const Rect& rect, float globalZ) {
    groups_[openGroup(Group::Scissor, globalZ)].clip = rect;
}

void Renderer::popScissor() {
    closeGroup(Group::Scissor);
}

uint32_t Renderer::openGroup(Group::Kind kind, float globalZ) {
    const uint32_t index = groupsUsed_++;
    // Slots are reused from frame to frame, so their command lists keep their memory. The list may
    // grow here and move its groups, so references into it are taken only afterwards.
    if (index == groups_.size()) groups_.emplace_back();
    Group& group = groups_[index];
    group.kind = kind;
    group.commands.clear();
    // In its parent the group is one command with one z. Its contents are sorted among themselves
    // and move as a whole: a quad of z 100 inside a group of z 0 still comes before a sibling quad
    // of z 1.
    Command command;
    command.kind = Command::Group;
    command.z = globalZ;
    command.first = index;
    groups_[openGroups_.back()].commands.push_back(command);
    openGroups_.push_back(index);
    return index;
}

void Renderer::closeGroup(Group::Kind kind) {
    // Group 0 is not closed by a pop, and a pop must match the innermost open group. One that does
    // not is logged and ignored, leaving the stack as it was.
    if (openGroups_.size() < 2 || groups_[openGroups_.back()].kind != kind) {
        log("renderer: a %s pop without its push",
            kind == Group::Target ? "render target" : "clip");
        return;
    }
    const uint32_t group = openGroups_.back();
    openGroups_.pop_back();
    // Within a frame the group waits for endFrame(). Outside one, an inner group waits for the
    // outermost pop, whose pass takes in everything nested in it.
    if (inFrame_ || openGroups_.size() > 1) return;
    // Outside a frame nothing else will draw this target: draw it now, and wait while the
    // rasteriser has only this to do. Left queued, it would be finished inside the next frame's
    // first draw that reads the target, together with everything that frame drew before.
    drawPass(group);
    glFinish();
    resetQueue();
}

// Clears the queue without giving its memory back. Group 0 is always present and open, so there is
// a list to queue into at any time. Quad indices restart from 0, which makes all earlier commands
// invalid.
void Renderer::resetQueue() {
    quads_.clear();
    if (groups_.empty()) groups_.emplace_back();
    groups_[0].kind = Group::Target;
    groups_[0].commands.clear();
    groupsUsed_ = 1;
    openGroups_.assign(1, 0);
}

Renderer::Op Renderer::marker(Op::Kind kind, uint32_t group) {
    Op op;
    op.kind = kind;
    op.first = group;
    return op;
}

// Turns the tree of groups into the flat list ops_, depth first, with a begin and an end marker
// around each group. `target` is the one around the group; a clip group draws into it, while a
// target group replaces it for everything within.
void Renderer::flatten(uint32_t index, const RenderTarget& target) {
    Group& group = groups_[index];
    std::vector<Command>& commands = group.commands;
    const auto zLess = [](const Command& a, const Command& b) { return a.z < b.z; };
    // Only commands move, while the quads they refer to by index stay in place. Stability keeps
    // queue order among equals: z values 0, 1, 0 give the first, the third, then the second. Lists
    // already in order skip the sort.
    if (!std::is_sorted(commands.begin(), commands.end(), zLess))
        std::stable_sort(commands.begin(), commands.end(), zLess);
    const bool isTarget = group.kind == Group::Target;
    const RenderTarget& drawn = isTarget ? group.target : target;
    ops_.push_back(marker(isTarget ? Op::BeginTarget : Op::BeginScissor, index));
    for (const Command& command : commands) {
        switch (command.kind) {
        case Command::Quads:
            addDraw(command, drawn);
            break;
        case Command::Clear:
            ops_.push_back(marker(Op::Clear, 0));
            ops_.back().color = command.color;
            break;
        case Command::Group:
            flatten(command.first, drawn);
            break;
        }
    }
    ops_.push_back(marker(isTarget ? Op::EndTarget : Op::EndScissor, index));
}

void Renderer::addDraw(const Command& command, const RenderTarget& target) {
    // Starts from the first quad's box, since a default box would stretch the result to the point
    // (0, 0).
    QuadBounds bounds = quadBounds_[command.first];
    bool covers = false;
    for (uint32_t q = command.first; q < command.first + command.count; ++q) {
        bounds = bounds.joined(quadBounds_[q]);
        covers = covers || coversTarget(quads_[q], quadBounds_[q], target.pointSize);
    }
    // Done before the run itself is added, so that its own quads stay. Blending must be off,
    // because a blended quad would let the earlier draws show through.
    if (covers && command.material.blend == BlendFunc::disable()) dropHiddenDraws();
    Op* into = joinableDraw(command.material, bounds);
    if (into || command.count == 1) {
        addPiece(into, command.material, command.first, command.count, bounds);
        return;
    }
    // The run as a whole meets an earlier draw: each of its quads that does not goes on alone.
    for (uint32_t q = command.first; q < command.first + command.count; ++q)
        addPiece(joinableDraw(command.material, quadBounds_[q]), command.material, q, 1,
                 quadBounds_[q]);
}

// Appends quads [first, first + count) to `into`, or to a new draw when it is null; quads right
// after the draw's last ones lengthen its last piece.
void Renderer::addPiece(Op* into, const Material& material, uint32_t first, uint32_t count,
                        const QuadBounds& bounds) {
    const bool plain = untinted(quads_.data() + first, count);
    if (!into) {
        Op op = marker(Op::Draw, 0);
        op.material = material;
        op.count = count;
        op.untinted = plain;
        op.firstPiece = op.lastPiece = uint32_t(pieces_.size());
        op.bounds = bounds;
        pieces_.push_back({first, count});
        ops_.push_back(op);
        return;
    }
    // Used only until pieces_ grows, which may move it: the link to the new piece is written
    // first, the piece appended after. A tail of first 4 and count 3 takes in quads 7 and 8 as {4,
    // 5}.
    Piece& tail = pieces_[into->lastPiece];
    if (tail.first + tail.count == first) {
        tail.count += count;
    } else {
        tail.next = into->lastPiece = uint32_t(pieces_.size());
        pieces_.push_back({first, count});
    }
    into->count += count;
    // One tinted quad is enough to put the whole draw on the program that multiplies colours.
    into->untinted = into->untinted && plain;
    into->bounds = into->bounds.joined(bounds);
}

// Quads may be drawn before draws they do not overlap: no pixel of either changes. They join
// the earliest draw of their material that they can reach so; the search stops at the first
// clear, clip or target, and after a few draws.
Renderer::Op* Renderer::joinableDraw(const Material& material, const QuadBounds& bounds) {
    constexpr size_t kLookBack = 8;
    Op* found = nullptr;
    for (size_t i = ops_.size(), seen = 0; i-- > 0 && seen < kLookBack; ++seen) {
        Op& op = ops_[i];
        if (op.kind != Op::Draw) break;
        // Noted before the overlap test, because quads may join a draw they overlap: they are
        // appended and still come after its quads. What they may not do is pass over it. With
        // draws A, B and a quad of A's material, the quad joins A unless it overlaps B.
        if (op.material == material) found = &op;
        if (overlapsQuads(op, bounds)) break;
    }
    return found;
}

bool Renderer::overlapsQuads(const Op& op, const QuadBounds& bounds) const {
    // The joined box is a quick way out, but it also covers gaps. Quads at x 0-10 and 90-100 join
    // to 0-100; a quad at 40-50 meets that box and neither quad, so the pieces are searched too.
    if (!op.bounds.overlaps(bounds)) return false;
    for (uint32_t p = op.firstPiece; p != UINT32_MAX; p = pieces_[p].next) {
        const Piece& piece = pieces_[p];
        for (uint32_t q = piece.first; q < piece.first + piece.count; ++q)
            if (quadBounds_[q].overlaps(bounds)) return true;
    }
    return false;
}

// An unblended quad over the whole target replaces every pixel the draws before it wrote,
// back to the target's start or the last clear, clip or nested target.
void Renderer::dropHiddenDraws() {
    // The markers of targets, clips and clears stop the loop, so a covering quad inside a clip
    // hides only what was drawn since that clip began. The pieces of removed draws stay behind
    // unreferenced, and their quads are not streamed.
    while (!ops_.empty() && ops_.back().kind == Op::Draw)
        ops_.pop_back();
}

// Runs after flattening, since any draw may gain pieces until then. Copying the pieces one after
// another makes each draw contiguous: pieces {0, 2} and {5, 1} met at stream position 3 give first
// = 3, with quads 0, 1 and 5 at positions 3 to 5.
void Renderer::layOutStream() {
    for (Op& op : ops_) {
        if (op.kind != Op::Draw) continue;
        op.first = uint32_t(stream_.size());
        for (uint32_t p = op.firstPiece; p != UINT32_MAX; p = pieces_[p].next) {
            const Quad* quads = quads_.data() + pieces_[p].first;
            stream_.insert(stream_.end(), quads, quads + pieces_[p].count);
        }
    }
}

void Renderer::drawPass(uint32_t rootGroup) {
    stream_.clear();
    ops_.clear();
    pieces_.clear();
    // Boxes are needed before flattening, which reads them by queue index to join and drop draws.
    quadBounds_.resize(quads_.size());
    for (size_t q = 0; q < quads_.size(); ++q)
        quadBounds_[q] = boundsOf(quads_[q]);
    flatten(rootGroup, groups_[rootGroup].target);
    layOutStream();
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // A fresh store each pass, so GL never waits on the previous pass's vertices.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(stream_.size() * sizeof(Quad)), stream_.data(),
                 GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    // Resetting these makes the pass's first draw set the vertex pointers, and its first textured
    // draw the texture, whatever was bound in between. program_ and blend_ are kept from pass to
    // pass.
    attributeBase_ = UINT32_MAX;
    boundTexture_ = UINT32_MAX;
    targets_.clear();
    clips_.clear();
    for (const Op& op : ops_)
        execute(op);
}

void Renderer::execute(const Op& op) {
    switch (op.kind) {
    case Op::Draw:
        draw(op);
        break;
    case Op::BeginTarget: {
        const Group& group = groups_[op.first];
        const RenderTarget& target = group.target;
        // A pointer into groups_, valid because no group is opened while a pass is being executed.
        targets_.push_back(&target);
        // Bound first: the bars are cleared in the frame's framebuffer, not in whichever
        // render texture was drawn last.
        bindTarget(target);
        // A letterboxed frame's bars are black, and nothing of the frame is drawn over them.
        if (op.first == 0 && target.letterboxed()) clearBars();
        // A target starts with a clip of its own, so clips around its push do not reach into it.
        // For a letterboxed frame that clip is the frame's rectangle: glClear ignores the viewport
        // and obeys only the scissor, so the clear below would otherwise paint the bars.
        clips_.push_back({});
        if (target.letterboxed())
            clips_.back() = {true, target.originX, target.originY, target.pixelWidth,
                             target.pixelHeight};
        applyClip(clips_.back());
        if (group.clear) {
            glClearColor(group.clear->r, group.clear->g, group.clear->b, group.clear->a);
            glClear(GL_COLOR_BUFFER_BIT);
        }
        break;
    }
    case Op::EndTarget:
        targets_.pop_back();
        clips_.pop_back();
        // Back to the enclosing target with the clip that was in force there; after the root
        // target nothing is left to restore.
        if (!targets_.empty()) {
            bindTarget(*targets_.back());
            applyClip(clips_.back());
        }
        break;
    case Op::BeginScissor: {
        const RenderTarget& target = *targets_.back();
        const Rect& r = groups_[op.first].clip;
        const float sx = float(target.pixelWidth) / target.pointSize.width;
        const float sy = float(target.pixelHeight) / target.pointSize.height;
        // Edges are rounded, not sizes, so two clips sharing an edge in points share it in pixels.
        // At 1.5 pixels a point, x from 1 to 3 becomes 2 to 5, a width of 3.
        GLint x0 = GLint(r.minX() * sx + 0.5f) + target.originX;
        GLint y0 = GLint(r.minY() * sy + 0.5f) + target.originY;
        GLint x1 = GLint(r.maxX() * sx + 0.5f) + target.originX;
        GLint y1 = GLint(r.maxY() * sy + 0.5f) + target.originY;
        const Clip& outer = clips_.back();
        if (outer.on) {
            x0 = std::max(x0, outer.x);
            y0 = std::max(y0, outer.y);
            x1 = std::min(x1, outer.x + outer.width);
            y1 = std::min(y1, outer.y + outer.height);
        }
        // A clip entirely outside the one around it gets size 0 and hides everything; glScissor
        // rejects negative sizes.
        clips_.push_back({true, x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)});
        applyClip(clips_.back());
        break;
    }
    case Op::EndScissor:
        clips_.pop_back();
        applyClip(clips_.back());
        break;
    case Op::Clear:
        glClearColor(op.color.r, op.color.g, op.color.b, op.color.a);
        glClear(GL_COLOR_BUFFER_BIT);
        break;
    }
}

void Renderer::draw(const Op& op) {
    countFill(op);
    const bool textured = op.material.shader == ShaderKind::TextureColor;
    useProgram(!textured ? &color_ : op.untinted ? &texture_ : &textureColor_);
    if (textured) bindTexture(op.material.texture);
    setBlend(op.material.blend);
    // 40000 quads go out as 16383, 16383 and 7234. Each piece reads the index list from its start,
    // so the attribute pointers move on to the piece's first quad.
    for (uint32_t done = 0; done < op.count; done += kQuadsPerDraw) {
        const uint32_t count = std::min(kQuadsPerDraw, op.count - done);
        pointAttributesAt(op.first + done);
        glDrawElements(GL_TRIANGLES, GLsizei(indexCount(count, restart_)), GL_UNSIGNED_SHORT,
                       nullptr);
        ++stats().drawCalls;
        stats().quads += count;
    }
}

void Renderer::countFill(const Op& op) {
    const RenderTarget& target = *targets_.back();
    const PointsToPixels map{float(target.pixelWidth) / target.pointSize.width,
                             float(target.pixelHeight) / target.pointSize.height,
                             float(target.originX), float(target.originY)};
    const Clip& c = clips_.back();
    // Without a clip the target's own rectangle still bounds the count, so parts of quads outside
    // it are left out. Overlapping quads each count in full, which makes the sum a measure of
    // overdraw.
    const PixelRect clip = c.on ? PixelRect{c.x, c.y, c.width, c.height}
                                : PixelRect{target.originX, target.originY, target.pixelWidth,
                                            target.pixelHeight};
    double pixels = 0;
    for (uint32_t q = op.first; q < op.first + op.count; ++q)
        pixels += clippedArea(stream_[q], map, clip);
    const bool opaque = op.material.blend == BlendFunc::disable();
    RenderStats& counts = stats();
    // The frame is recognised by address, as targets_ points into groups_.
    if (&target == &groups_[0].target && inFrame_)
        (opaque ? counts.opaquePixels : counts.blendedPixels) += pixels;
    else
        (opaque ? counts.targetOpaquePixels : counts.targetBlendedPixels) += pixels;
}

void Renderer::bindTarget(const RenderTarget& target) {
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glViewport(target.originX, target.originY, target.pixelWidth, target.pixelHeight);
    // Points (0, 0)-(width, height) onto clip space (-1, -1)-(1, 1).
    projection_[0] = 2.0f / target.pointSize.width;
    projection_[1] = 2.0f / target.pointSize.height;
    projection_[2] = -1.0f;
    projection_[3] = -1.0f;
    // Uniforms belong to a program, so only the current one is updated here. The others are handed
    // the new values and version when useProgram() next selects them. Before the first draw there
    // is no current program.
    ++projectionVersion_;
    if (program_) program_->setProjection(projection_, projectionVersion_);
}

void Renderer::clearBars() {
    // The scissor must be off to reach the bars; execute() applies the frame's clip right after.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
}

void Renderer::applyClip(const Clip& clip) {
    if (!clip.on) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    glEnable(GL_SCISSOR_TEST);
    glScissor(clip.x, clip.y, clip.width, clip.height);
}

void Renderer::useProgram(ShaderProgram* program) {
    if (program != program_) {
        program->use();
        program_ = program;
    }
    program->setProjection(projection_, projectionVersion_);
}

void Renderer::bindTexture(GLuint texture) {
    if (texture == boundTexture_) return;
    glBindTexture(GL_TEXTURE_2D, texture);
    boundTexture_ = texture;
    ++stats().textureBinds;
}

void Renderer::setBlend(BlendFunc blend) {
    if (blend == blend_) return;
    // Blending off is the same picture as (ONE, ZERO), and a software rasteriser fills it on
    // a much faster path.
    const bool off = blend == BlendFunc::disable();
    if (off != (blend_ == BlendFunc::disable())) off ? glDisable(GL_BLEND) : glEnable(GL_BLEND);
    // With blending off the factors are left as they were. That is enough because blend_ then
    // holds disable(), so the next function that blends differs from it and sets its own.
    if (!off) glBlendFunc(blend.src, blend.dst);
    blend_ = blend;
}

void Renderer::pointAttributesAt(uint32_t firstQuad) {
    if (firstQuad == attributeBase_) return;
    attributeBase_ = firstQuad;
    // The indices always count from 0, so a draw is placed by shifting the pointers: a vertex
    // takes 20 bytes and a quad 80, so quad 3 starts at byte 240. The pointers are offsets into
    // the buffer bound to GL_ARRAY_BUFFER, which drawPass() binds first.
    const size_t base = size_t(firstQuad) * sizeof(Quad);
    const auto at = [base](size_t offset) { return reinterpret_cast<const void*>(base + offset); };
    glVertexAttribPointer(ShaderProgram::kPosition, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          at(offsetof(Vertex, x)));
    // GL_TRUE scales the bytes to 0-1, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(ShaderProgram::kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          at(offsetof(Vertex, r)));
    glVertexAttribPointer(ShaderProgram::kTexCoord, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          at(offsetof(Vertex, u)));
}

} // namespace engine

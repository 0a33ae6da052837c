#include "engine/render/MeshFactory.h"

#include <algorithm>
#include <cmath>

namespace engine::Meshes {

namespace {
constexpr float kPi = 3.14159265f;

// Appends a grid over a face given by its centre and two half-axes; the normal is u x v.
void AddFace(Mesh& m, Vector3 centre, Vector3 u, Vector3 v, int cells = 1) {
    const Vector3 n = glm::normalize(glm::cross(u, v));
    const auto base = static_cast<uint32_t>(m.vertices.size());
    for (int j = 0; j <= cells; ++j)
        for (int i = 0; i <= cells; ++i) {
            const float s = static_cast<float>(i) / static_cast<float>(cells);
            const float t = static_cast<float>(j) / static_cast<float>(cells);
            m.vertices.push_back(centre + u * (s * 2 - 1) + v * (t * 2 - 1));
            m.normals.push_back(n);
            m.uv.push_back({s, t});
        }
    const auto row = static_cast<uint32_t>(cells + 1);
    for (uint32_t j = 0; j < static_cast<uint32_t>(cells); ++j)
        for (uint32_t i = 0; i < static_cast<uint32_t>(cells); ++i) {
            const uint32_t a = base + j * row + i;
            m.indices.insert(m.indices.end(), {a, a + 1, a + row + 1, a, a + row + 1, a + row});
        }
}

std::shared_ptr<Mesh> Finish(std::shared_ptr<Mesh> m) {
    m->MarkChanged();
    return m;
}

// A surface of revolution about y from a profile of (radius, y) points with their profile normals.
void AddLathe(Mesh& m, const std::vector<Vector2>& profile, const std::vector<Vector2>& normals, int slices,
              float vStart = 0, float vEnd = 1) {
    const auto base = static_cast<uint32_t>(m.vertices.size());
    const auto rows = static_cast<uint32_t>(profile.size());
    for (uint32_t r = 0; r < rows; ++r)
        for (int s = 0; s <= slices; ++s) {
            const float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(slices);
            const float c = std::cos(a), sn = std::sin(a);
            m.vertices.push_back({profile[r].x * sn, profile[r].y, profile[r].x * c});
            m.normals.push_back(glm::normalize(Vector3(normals[r].x * sn, normals[r].y, normals[r].x * c)));
            const float v = rows > 1 ? vStart + (vEnd - vStart) * static_cast<float>(r) / static_cast<float>(rows - 1) : vStart;
            m.uv.push_back({static_cast<float>(s) / static_cast<float>(slices), v});
        }
    const auto ring = static_cast<uint32_t>(slices + 1);
    for (uint32_t r = 0; r + 1 < rows; ++r)
        for (uint32_t s = 0; s < static_cast<uint32_t>(slices); ++s) {
            // Angles run from +z towards +x, rows upwards: this order faces outwards.
            const uint32_t a = base + r * ring + s, b = a + ring;
            m.indices.insert(m.indices.end(), {a, a + 1, b, a + 1, b + 1, b});
        }
}

// A flat disc at height y facing up (+1) or down (-1).
void AddDisc(Mesh& m, float radius, float y, float facing, int slices) {
    const auto centre = static_cast<uint32_t>(m.vertices.size());
    m.vertices.push_back({0, y, 0});
    m.normals.push_back({0, facing, 0});
    m.uv.push_back({0.5f, 0.5f});
    for (int s = 0; s <= slices; ++s) {
        const float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(slices);
        m.vertices.push_back({radius * std::sin(a), y, radius * std::cos(a)});
        m.normals.push_back({0, facing, 0});
        m.uv.push_back({0.5f + 0.5f * std::sin(a), 0.5f + 0.5f * std::cos(a)});
    }
    for (uint32_t s = 0; s < static_cast<uint32_t>(slices); ++s) {
        const uint32_t a = centre + 1 + s;
        if (facing > 0)
            m.indices.insert(m.indices.end(), {centre, a, a + 1});
        else
            m.indices.insert(m.indices.end(), {centre, a + 1, a});
    }
}
}  // namespace

std::shared_ptr<Mesh> Box(Vector3 size) {
    auto m = std::make_shared<Mesh>("Box");
    const Vector3 h = size * 0.5f;
    AddFace(*m, {h.x, 0, 0}, {0, 0, -h.z}, {0, h.y, 0});
    AddFace(*m, {-h.x, 0, 0}, {0, 0, h.z}, {0, h.y, 0});
    AddFace(*m, {0, h.y, 0}, {h.x, 0, 0}, {0, 0, -h.z});
    AddFace(*m, {0, -h.y, 0}, {h.x, 0, 0}, {0, 0, h.z});
    AddFace(*m, {0, 0, h.z}, {h.x, 0, 0}, {0, h.y, 0});
    AddFace(*m, {0, 0, -h.z}, {-h.x, 0, 0}, {0, h.y, 0});
    return Finish(std::move(m));
}

std::shared_ptr<Mesh> RoundedBox(Vector3 size, float radius, int segments) {
    // Each face is a grid whose lines sit only where the surface bends: `segments` steps across each rounded rim
    // and one cell for the flat middle. Grid points are then pulled onto the rounded shape: clamped to the inner
    // box and pushed out by the radius along the direction from there.
    auto m = std::make_shared<Mesh>("RoundedBox");
    const Vector3 h = size * 0.5f;
    const float r = std::clamp(radius, 0.0f, std::min({h.x, h.y, h.z}));
    segments = r > 0 ? std::max(1, segments) : 0;
    const Vector3 inner = h - Vector3(r);
    // Grid coordinates along one axis of half-size `half`.
    auto coordinates = [&](float half, float innerHalf) {
        std::vector<float> c;
        for (int k = 0; k <= segments; ++k) c.push_back(-half + (half - innerHalf) * static_cast<float>(k) / static_cast<float>(std::max(1, segments)));
        for (int k = segments; k >= 0; --k) c.push_back(half - (half - innerHalf) * static_cast<float>(k) / static_cast<float>(std::max(1, segments)));
        c.erase(std::unique(c.begin(), c.end()), c.end());
        return c;
    };
    // Faces as (normal axis, sign, u axis, v axis) with u x v pointing outwards.
    struct Face {
        int n, u, v;
        float sign;
    };
    const Face faces[6] = {{0, 2, 1, 1}, {0, 1, 2, -1}, {1, 0, 2, 1}, {1, 2, 0, -1}, {2, 1, 0, 1}, {2, 0, 1, -1}};
    for (const Face& f : faces) {
        std::vector<float> us = coordinates(h[f.u], inner[f.u]);
        std::vector<float> vs = coordinates(h[f.v], inner[f.v]);
        // Keep the winding outward: flip u for the faces whose u x v points inwards.
        Vector3 axisU(0), axisV(0), axisN(0);
        axisU[f.u] = 1;
        axisV[f.v] = 1;
        axisN[f.n] = f.sign;
        const bool flip = glm::dot(glm::cross(axisU, axisV), axisN) < 0;
        if (flip) std::reverse(us.begin(), us.end());
        const auto base = static_cast<uint32_t>(m->vertices.size());
        for (float v : vs)
            for (float u : us) {
                Vector3 p(0);
                p[f.n] = h[f.n] * f.sign;
                p[f.u] = u;
                p[f.v] = v;
                const Vector3 core = glm::clamp(p, -inner, inner);
                Vector3 d = p - core;
                const float len = glm::length(d);
                d = len > 1e-6f ? d / len : axisN;
                m->vertices.push_back(core + d * r);
                m->normals.push_back(r > 0 ? d : axisN);
                m->uv.push_back({(u + h[f.u]) / (2 * h[f.u]) , (v + h[f.v]) / (2 * h[f.v])});
                if (flip) m->uv.back().x = 1 - m->uv.back().x;
            }
        const auto row = static_cast<uint32_t>(us.size());
        for (uint32_t j = 0; j + 1 < vs.size(); ++j)
            for (uint32_t i = 0; i + 1 < row; ++i) {
                const uint32_t a = base + j * row + i;
                m->indices.insert(m->indices.end(), {a, a + 1, a + row + 1, a, a + row + 1, a + row});
            }
    }
    return Finish(std::move(m));
}

std::shared_ptr<Mesh> Sphere(float radius, int slices, int stacks) {
    slices = std::max(3, slices);
    stacks = std::max(2, stacks);
    auto m = std::make_shared<Mesh>("Sphere");
    std::vector<Vector2> profile, normals;
    for (int i = 0; i <= stacks; ++i) {
        const float a = -kPi / 2 + kPi * static_cast<float>(i) / static_cast<float>(stacks);
        profile.push_back({radius * std::cos(a), radius * std::sin(a)});
        normals.push_back({std::cos(a), std::sin(a)});
    }
    AddLathe(*m, profile, normals, slices);
    return Finish(std::move(m));
}

std::shared_ptr<Mesh> Capsule(float radius, float height, int slices, int capStacks) {
    slices = std::max(3, slices);
    capStacks = std::max(1, capStacks);
    auto m = std::make_shared<Mesh>("Capsule");
    const float half = std::max(0.0f, height * 0.5f - radius);
    std::vector<Vector2> profile, normals;
    for (int i = 0; i <= capStacks; ++i) {
        const float a = -kPi / 2 + kPi / 2 * static_cast<float>(i) / static_cast<float>(capStacks);
        profile.push_back({radius * std::cos(a), -half + radius * std::sin(a)});
        normals.push_back({std::cos(a), std::sin(a)});
    }
    for (int i = 0; i <= capStacks; ++i) {
        const float a = kPi / 2 * static_cast<float>(i) / static_cast<float>(capStacks);
        profile.push_back({radius * std::cos(a), half + radius * std::sin(a)});
        normals.push_back({std::cos(a), std::sin(a)});
    }
    AddLathe(*m, profile, normals, slices);
    return Finish(std::move(m));
}

std::shared_ptr<Mesh> Cylinder(float radius, float height, int slices) {
    slices = std::max(3, slices);
    auto m = std::make_shared<Mesh>("Cylinder");
    const float h = height * 0.5f;
    AddLathe(*m, {{radius, -h}, {radius, h}}, {{1, 0}, {1, 0}}, slices);
    AddDisc(*m, radius, h, 1, slices);
    AddDisc(*m, radius, -h, -1, slices);
    return Finish(std::move(m));
}

std::shared_ptr<Mesh> Ring(float innerRadius, float outerRadius, int slices) {
    auto m = std::make_shared<Mesh>("Ring");
    // Outer edge first: the lathe's rows then wind facing up.
    AddLathe(*m, {{outerRadius, 0}, {innerRadius, 0}}, {{0, 1}, {0, 1}}, std::max(3, slices));
    return Finish(std::move(m));
}

std::shared_ptr<Mesh> Quad(Vector2 size) {
    auto m = std::make_shared<Mesh>("Quad");
    AddFace(*m, {0, 0, 0}, {size.x * 0.5f, 0, 0}, {0, 0, -size.y * 0.5f});
    // AddFace's v runs towards -z; flip uv.y so that (0, 0) sits at -x, -z.
    for (Vector2& t : m->uv) t.y = 1 - t.y;
    return Finish(std::move(m));
}

std::shared_ptr<Mesh> QuadXY(Vector2 size) {
    auto m = std::make_shared<Mesh>("QuadXY");
    AddFace(*m, {0, 0, 0}, {-size.x * 0.5f, 0, 0}, {0, size.y * 0.5f, 0});
    for (Vector2& t : m->uv) t.x = 1 - t.x;
    return Finish(std::move(m));
}

std::shared_ptr<Mesh> Crown(int points) {
    // A band whose top edge rises into spikes, thickened into an outer and inner wall, with a rim at the top.
    auto m = std::make_shared<Mesh>("Crown");
    points = std::max(3, points);
    const int steps = points * 4;
    const float outer = 0.5f, inner = 0.42f, band = 0.35f, spike = 0.8f;
    auto topAt = [&](int s) {
        const float phase = static_cast<float>(s % 4) / 4.0f;  // 0 at a spike tip, 0.5 at a valley
        const float tri = std::abs(phase - 0.5f) * 2;            // 1 at the tip, 0 in the valley
        return band + (spike - band) * tri * tri;
    };
    for (int wall = 0; wall < 2; ++wall) {
        const float radius = wall == 0 ? outer : inner;
        const float facing = wall == 0 ? 1.0f : -1.0f;
        const auto base = static_cast<uint32_t>(m->vertices.size());
        for (int s = 0; s <= steps; ++s) {
            const float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(steps);
            const Vector3 dir{std::sin(a), 0, std::cos(a)};
            for (float y : {0.0f, topAt(s)}) {
                m->vertices.push_back(dir * radius + Vector3(0, y, 0));
                m->normals.push_back(dir * facing);
                m->uv.push_back({static_cast<float>(s) / static_cast<float>(steps), y / spike});
            }
        }
        for (uint32_t s = 0; s < static_cast<uint32_t>(steps); ++s) {
            const uint32_t a = base + s * 2;
            if (wall == 0)
                m->indices.insert(m->indices.end(), {a, a + 2, a + 1, a + 1, a + 2, a + 3});
            else
                m->indices.insert(m->indices.end(), {a, a + 1, a + 2, a + 1, a + 3, a + 2});
        }
    }
    // Top edge joining the two walls, and the bottom ring.
    const auto stride = static_cast<uint32_t>((steps + 1) * 2);
    for (uint32_t s = 0; s < static_cast<uint32_t>(steps); ++s) {
        // The top edge faces up, the bottom ring down.
        const uint32_t o = s * 2 + 1, i = stride + s * 2 + 1;
        m->indices.insert(m->indices.end(), {o, o + 2, i, o + 2, i + 2, i});
        const uint32_t ob = s * 2, ib = stride + s * 2;
        m->indices.insert(m->indices.end(), {ob, ib, ob + 2, ob + 2, ib, ib + 2});
    }
    // Small balls on the spike tips.
    for (int p = 0; p < points; ++p) {
        const float a = 2 * kPi * static_cast<float>(p) / static_cast<float>(points);
        auto ball = Sphere(0.06f, 8, 6);
        const auto base = static_cast<uint32_t>(m->vertices.size());
        const Vector3 at = Vector3(std::sin(a), 0, std::cos(a)) * ((outer + inner) * 0.5f) + Vector3(0, spike, 0);
        for (size_t k = 0; k < ball->vertices.size(); ++k) {
            m->vertices.push_back(ball->vertices[k] + at);
            m->normals.push_back(ball->normals[k]);
            m->uv.push_back(ball->uv[k]);
        }
        for (uint32_t idx : ball->indices) m->indices.push_back(base + idx);
    }
    return Finish(std::move(m));
}

std::shared_ptr<Mesh> Dice(float size) {
    // A white rounded cube with dark pips: small discs standing just off each face, coloured per vertex.
    auto m = RoundedBox({size, size, size}, size * 0.14f, 1);
    m->name = "Dice";
    m->colors.assign(m->vertices.size(), Vector4(0.97f, 0.96f, 0.93f, 1));
    // Pip layouts on a 3 x 3 grid (cells -1, 0, 1), per face value.
    const std::vector<std::vector<Vector2>> pips = {
        {{0, 0}},
        {{-1, -1}, {1, 1}},
        {{-1, -1}, {0, 0}, {1, 1}},
        {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}},
        {{-1, -1}, {1, -1}, {0, 0}, {-1, 1}, {1, 1}},
        {{-1, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {1, 1}},
    };
    // Face normals for values 1..6: 1 opposite 6, 2 opposite 5, 3 opposite 4.
    const Vector3 normal[6] = {{0, 1, 0}, {0, 0, -1}, {1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, -1, 0}};
    const float h = size * 0.5f + size * 0.004f, spacing = size * 0.26f, pipRadius = size * 0.085f;
    const Vector4 dark(0.1f, 0.1f, 0.14f, 1);
    constexpr int kSides = 8;
    for (int f = 0; f < 6; ++f) {
        const Vector3 n = normal[f];
        const Vector3 u = std::abs(n.y) > 0.5f ? Vector3(1, 0, 0) : glm::normalize(glm::cross(Vector3(0, 1, 0), n));
        const Vector3 v = glm::cross(n, u);
        for (const Vector2& cell : pips[static_cast<size_t>(f)]) {
            const Vector3 centre = n * h + u * (cell.x * spacing) + v * (cell.y * spacing);
            const auto base = static_cast<uint32_t>(m->vertices.size());
            m->vertices.push_back(centre);
            m->normals.push_back(n);
            m->uv.push_back({0.5f, 0.5f});
            m->colors.push_back(dark);
            for (int k = 0; k < kSides; ++k) {
                const float a = 2 * kPi * static_cast<float>(k) / kSides;
                m->vertices.push_back(centre + (u * std::cos(a) + v * std::sin(a)) * pipRadius);
                m->normals.push_back(n);
                m->uv.push_back({0.5f, 0.5f});
                m->colors.push_back(dark);
            }
            for (uint32_t k = 0; k < kSides; ++k) {
                const uint32_t a = base + 1 + k, b = base + 1 + (k + 1) % kSides;
                // Counter-clockwise seen from outside: u, v, n form a right-handed frame.
                m->indices.insert(m->indices.end(), {base, a, b});
            }
        }
    }
    return Finish(std::move(m));
}

}  // namespace engine::Meshes

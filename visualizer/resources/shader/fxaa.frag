#version 330 core
// Fast approximate anti-aliasing (quality path, 12 search steps): finds the
// local edge from the green channel, walks along it to both ends and blends
// across it by the distance to the nearer end, plus a sub-pixel blend.
in vec2 uv;
uniform sampler2D g_texture;
uniform vec2 g_viewPortSize;
out vec4 fragColor;

const float SUBPIX = 0.75;
const float EDGE_THRESHOLD = 0.166;
const float EDGE_THRESHOLD_MIN = 0.02;
const int STEPS = 12;
const float STEP_SIZES[12] = float[](1.0, 1.0, 1.0, 1.0, 1.0, 1.5, 2.0, 2.0, 2.0, 2.0, 4.0, 8.0);

float luma(vec2 p) { return texture(g_texture, p).g; }

// The pixel's own texel and its neighbours sit on texel centres, where the
// linear filter returns the texel itself: they are read directly (with the
// repeat wrapping of the sampler at the edges), which costs a fraction of a
// filtered read.
float lumaAt(int x, int y) { return texelFetch(g_texture, ivec2(x, y), 0).g; }

void main()
{
    vec2 rcp = 1.0 / g_viewPortSize;
    ivec2 size = textureSize(g_texture, 0);
    ivec2 pixel = ivec2(gl_FragCoord.xy);
    int x = pixel.x, y = pixel.y;
    int xW = x == 0 ? size.x - 1 : x - 1;
    int xE = x == size.x - 1 ? 0 : x + 1;
    int yS = y == 0 ? size.y - 1 : y - 1;
    int yN = y == size.y - 1 ? 0 : y + 1;
    vec4 centre = texelFetch(g_texture, pixel, 0);
    float lM = centre.g;
    float lS = lumaAt(x, yS);
    float lN = lumaAt(x, yN);
    float lW = lumaAt(xW, y);
    float lE = lumaAt(xE, y);
    float maxL = max(max(max(lS, lN), max(lW, lE)), lM);
    float minL = min(min(min(lS, lN), min(lW, lE)), lM);
    float range = maxL - minL;
    // Off an edge the pixel stays as it is: the target already holds a copy
    // of the image, and a block of such pixels skips the rest at once.
    if (range < max(EDGE_THRESHOLD_MIN, maxL * EDGE_THRESHOLD))
        discard;
    float lNW = lumaAt(xW, yN);
    float lNE = lumaAt(xE, yN);
    float lSW = lumaAt(xW, yS);
    float lSE = lumaAt(xE, yS);

    // Sub-pixel aliasing amount.
    float average = (2.0 * (lN + lS + lW + lE) + lNW + lNE + lSW + lSE) / 12.0;
    float subpixA = clamp(abs(average - lM) / range, 0.0, 1.0);
    float subpixB = (-2.0 * subpixA + 3.0) * subpixA * subpixA;
    float subpix = subpixB * subpixB * SUBPIX;

    // Edge direction.
    float edgeH = abs(lNW + lNE - 2.0 * lN) + 2.0 * abs(lW + lE - 2.0 * lM) + abs(lSW + lSE - 2.0 * lS);
    float edgeV = abs(lNW + lSW - 2.0 * lW) + 2.0 * abs(lN + lS - 2.0 * lM) + abs(lNE + lSE - 2.0 * lE);
    bool horizontal = edgeH >= edgeV;
    float l1 = horizontal ? lS : lW;
    float l2 = horizontal ? lN : lE;
    float g1 = abs(l1 - lM);
    float g2 = abs(l2 - lM);
    bool steepest1 = g1 >= g2;
    float gradient = 0.25 * max(g1, g2);
    float stepLength = horizontal ? rcp.y : rcp.x;
    float localAverage;
    if (steepest1) {
        stepLength = -stepLength;
        localAverage = 0.5 * (l1 + lM);
    } else {
        localAverage = 0.5 * (l2 + lM);
    }
    vec2 current = uv;
    if (horizontal)
        current.y += stepLength * 0.5;
    else
        current.x += stepLength * 0.5;

    // Walk along the edge in both directions.
    vec2 offset = horizontal ? vec2(rcp.x, 0.0) : vec2(0.0, rcp.y);
    vec2 p1 = current - offset;
    vec2 p2 = current + offset;
    float e1 = luma(p1) - localAverage;
    float e2 = luma(p2) - localAverage;
    bool done1 = abs(e1) >= gradient;
    bool done2 = abs(e2) >= gradient;
    for (int i = 1; i < STEPS && !(done1 && done2); ++i) {
        if (!done1) {
            p1 -= offset * STEP_SIZES[i];
            e1 = luma(p1) - localAverage;
            done1 = abs(e1) >= gradient;
        }
        if (!done2) {
            p2 += offset * STEP_SIZES[i];
            e2 = luma(p2) - localAverage;
            done2 = abs(e2) >= gradient;
        }
    }
    float d1 = horizontal ? uv.x - p1.x : uv.y - p1.y;
    float d2 = horizontal ? p2.x - uv.x : p2.y - uv.y;
    bool nearer1 = d1 < d2;
    float dMin = min(d1, d2);
    float edgeLength = d1 + d2;
    float pixelOffset = -dMin / edgeLength + 0.5;
    bool centreSmaller = lM < localAverage;
    bool correct = ((nearer1 ? e1 : e2) < 0.0) != centreSmaller;
    float finalOffset = correct ? pixelOffset : 0.0;
    finalOffset = max(finalOffset, subpix);
    vec2 result = uv;
    if (horizontal)
        result.y += finalOffset * stepLength;
    else
        result.x += finalOffset * stepLength;
    fragColor = vec4(texture(g_texture, result).rgb, centre.a);
}

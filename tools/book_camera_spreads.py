"""Open books drawn as paper surfaces in space and photographed through a pinhole camera, for
make_book_spreads.py --camera.

The book lies on a desk (z = 0), its spine along the y axis (y = 0 at the pages' top edge, y = H
at their bottom edge), the left page at x < 0, the right page at x > 0, z up. Each page is a
sheet of width W bent across the spine: at height fraction t its cross-section leaves the fold at
an angle theta0(t) that relaxes over a length lam (theta(s) = theta0(t) exp(-s / lam), less a
droop that bends it down again toward the outer edge), so the paper keeps its width along the curve and its curl, and with
it its depth, changes from the top of the page to the bottom. The two pages rest on stacks of
unequal height (a step at the gutter), the whole book maybe on a cover. A camera above the desk,
off the pages' centre and turned a little about its axis, sees it: each photo pixel's ray is
followed onto the surface (the height field's fixed point), the paper there is sampled from the
printed page, lit by a lamp (distance fall-off and the surface's slope) and the sky that the
facing page hides near the fold. Sensor noise, a little lens blur and JPEG compression follow.

None of this is the flattening's model: the page columns are curves in space, seen in
perspective, not straight lines between the edges in the photo.
"""

import math

import numpy as np
from PIL import Image, ImageDraw, ImageFilter

from make_book_spreads import cjk_page_texture, page_texture, table, turn

# Each spread's own circumstances; everything else is drawn from its seed. turns: quarter turns
# of the photo; curl: the pages' lift angle at the top edge (radians) and the bottom edge's
# share of it; scene: what is special about the photo.
SCENES = (
    {"turns": 0, "curl": (0.55, 0.62), "scene": "plain"},
    {"turns": 0, "curl": (0.45, 1.45), "scene": "picture"},
    {"turns": 1, "curl": (0.60, 0.65), "scene": "plain"},
    {"turns": 0, "curl": (0.50, 1.40), "scene": "thumb"},
    {"turns": 2, "curl": (0.70, 0.60), "scene": "plain"},
    {"turns": 0, "curl": (0.50, 1.35), "scene": "bottom-cut"},
    {"turns": 3, "curl": (0.40, 1.50), "scene": "plain"},
    {"turns": 0, "curl": (0.75, 0.68), "scene": "plain"},
)
# The spread road's four scenes, which the pages set in Chinese always take: one with a picture,
# one whose bottom edges lie under a dark object, one with a thumb holding the right page down at
# its bottom edge, from the reader's side.
ROAD_SCENES = (
    {"turns": 0, "curl": (0.55, 0.62), "scene": "plain"},
    {"turns": 0, "curl": (0.45, 1.45), "scene": "picture"},
    {"turns": 0, "curl": (0.50, 1.40), "scene": "bottom-covered"},
    {"turns": 0, "curl": (0.60, 1.35), "scene": "thumb", "thumb": "bottom"},
)


def bilinear(table_, fx, fy):
    """table_[fy, fx] between nodes; fx, fy are fractional indices, held inside the table."""
    rows, cols = table_.shape[:2]
    fx = np.clip(fx, 0, cols - 1.001).astype(np.float32)
    fy = np.clip(fy, 0, rows - 1.001).astype(np.float32)
    x0, y0 = fx.astype(np.int32), fy.astype(np.int32)
    ax, ay = fx - x0, fy - y0
    flat = table_.reshape(rows * cols, -1)
    at = y0 * cols + x0
    if table_.ndim == 3:
        ax, ay = ax[..., None], ay[..., None]
    else:
        flat = flat[:, 0]
    top = np.take(flat, at, axis=0)
    top += (np.take(flat, at + 1, axis=0) - top) * ax
    bottom = np.take(flat, at + cols, axis=0)
    bottom += (np.take(flat, at + cols + 1, axis=0) - bottom) * ax
    top += (bottom - top) * ay
    return top


class Page:
    """One page's sheet: where its paper point (s across from the fold, t down) lies in space,
    and, inversely, which paper point lies over a desk point, from tables over t."""

    ROWS, SAMPLES, COLUMNS = 65, 1025, 2049

    def __init__(self, rng, sign, width, height, base, curl):
        self.sign, self.w, self.h, self.base = sign, width, height, base
        top, share = curl
        # At most 0.95 radians: steeper paper would hide itself from a camera above the desk.
        self.theta_top = min(top * rng.uniform(1.3, 1.5), 0.95)
        self.theta_bottom = min(self.theta_top * share, 0.95)
        self.lam = rng.uniform(0.2, 0.3) * width
        # The sheet falls again toward its outer edge, which ends 20-50 % as high as its crest.
        mean_theta = (self.theta_top + self.theta_bottom) / 2
        self.droop = rng.uniform(0.5, 0.8) * 2 * mean_theta * self.lam / width
        self.t = np.linspace(0.0, 1.0, self.ROWS)
        self.s = np.linspace(0.0, width, self.SAMPLES)
        theta = self._theta(self.s[None, :], self.t[:, None])
        ds = self.s[1] - self.s[0]
        steps_x, steps_z = np.cos(theta) * ds, np.sin(theta) * ds
        zero = np.zeros((self.ROWS, 1))
        self.x = np.hstack([zero, np.cumsum((steps_x[:, 1:] + steps_x[:, :-1]) / 2, axis=1)])
        self.z = np.hstack([zero, np.cumsum((steps_z[:, 1:] + steps_z[:, :-1]) / 2, axis=1)])
        self.end = self.x[:, -1]  # the outer edge's distance from the spine, per row
        # Over the desk: paper position and height on a regular grid of distances from the spine.
        self.reach = float(self.end.max())
        xs = np.linspace(0.0, self.reach, self.COLUMNS)
        self.s_of_x = np.stack([np.interp(xs, self.x[i], self.s) for i in range(self.ROWS)])
        self.z_of_x = np.stack([np.interp(xs, self.x[i], self.z[i]) for i in range(self.ROWS)])
        slope_of_x = np.tan(self._theta(self.s_of_x, self.t[:, None]))
        self.over_x = np.dstack([self.s_of_x, self.z_of_x, slope_of_x]).astype(np.float32)

    def _theta(self, s, t):
        theta0 = self.theta_top + (self.theta_bottom - self.theta_top) * t
        return theta0 * np.exp(-s / self.lam) - self.droop * s / self.w

    def depth(self, t):
        """The paper's greatest lift above its stack, at height fraction t."""
        return float(np.interp(t, self.t, self.z.max(axis=1)))

    def point(self, s, t):
        """The space point of paper point (s, t), s from the fold, t in 0..1."""
        s, t = np.asarray(s, np.float64), np.asarray(t, np.float64)
        fy = t * (self.ROWS - 1)
        fx = s / self.w * (self.SAMPLES - 1)
        x = bilinear(self.x, fx, fy)
        z = bilinear(self.z, fx, fy)
        return np.stack([self.sign * x, t * self.h, self.base + z], axis=-1)

    def over(self, x, y):
        """For desk points: on the page, paper s, surface height, slope along x (height per x)."""
        d = self.sign * x
        t = y / self.h
        fy = t * (self.ROWS - 1)
        end = np.interp(t, self.t, self.end)
        inside = (d >= 0) & (t >= 0) & (t <= 1) & (d <= end)
        fx = d / self.reach * (self.COLUMNS - 1)
        s, z, slope = np.moveaxis(bilinear(self.over_x, fx, fy), -1, 0)
        return inside, s, self.base + z, self.sign * slope


class Camera:
    def __init__(self, centre, target, focal, principal, roll):
        forward = target - centre
        forward /= np.linalg.norm(forward)
        right = np.array([1.0, 0.0, 0.0]) - forward[0] * forward
        right /= np.linalg.norm(right)
        down = np.cross(forward, right)
        if down[1] < 0:
            down = -down
        c, s = math.cos(roll), math.sin(roll)
        self.right, self.down = c * right + s * down, -s * right + c * down
        self.forward, self.centre = forward, centre
        self.focal, self.principal = focal, np.asarray(principal, np.float64)

    def project(self, points):
        p = np.asarray(points, np.float64) - self.centre
        depth = p @ self.forward
        return np.stack([self.focal * (p @ self.right) / depth + self.principal[0],
                         self.focal * (p @ self.down) / depth + self.principal[1]], axis=-1)

    def rays(self, width, height):
        v, u = np.mgrid[0:height, 0:width].astype(np.float32)
        a = (u - self.principal[0]) / self.focal
        b = (v - self.principal[1]) / self.focal
        return (a[..., None] * self.right.astype(np.float32)
                + b[..., None] * self.down.astype(np.float32) + self.forward.astype(np.float32))


def picture_block(rng, width, height):
    """A photograph printed on the page: a sky, hills and a sun, in colour."""
    y, x = np.mgrid[0:height, 0:width].astype(np.float32)
    sky = np.array([120, 160, 210]) * (0.7 + 0.3 * y[..., None] / height)
    hill = (y > height * (0.55 + 0.15 * np.sin(x / width * rng.uniform(4, 9))))[..., None]
    ground = np.array([70, 120, 60]) * (0.8 + 0.2 * np.sin(x / 7.0)[..., None])
    sun = ((x - width * 0.7) ** 2 + (y - height * 0.3) ** 2 < (0.12 * height) ** 2)[..., None]
    block = np.where(hill, ground, sky)
    return np.where(sun, np.array([250, 220, 120]), block)


def thumb(photo, rng, tip, inward, scale):
    """A thumb pressing the page from outside: a rounded skin-coloured blob whose tip reaches
    `tip` from the direction opposite `inward`, with its soft shadow."""
    h, w = photo.shape[:2]
    length, half = 0.09 * scale, 0.028 * scale
    axis = inward / np.linalg.norm(inward)
    centre = tip - axis * (length - half)
    x0, x1 = int(max(0, centre[0] - length - half)), int(min(w, centre[0] + length + half))
    y0, y1 = int(max(0, centre[1] - length - half)), int(min(h, centre[1] + length + half))
    y, x = np.mgrid[y0:y1, x0:x1].astype(np.float32)
    along = (x - centre[0]) * axis[0] + (y - centre[1]) * axis[1]
    across = -(x - centre[0]) * axis[1] + (y - centre[1]) * axis[0]
    inside = (along / length) ** 2 + (across / half) ** 2
    region = photo[y0:y1, x0:x1]
    shadow = np.clip(1.0 - 0.35 * np.exp(-np.maximum(inside - 1.0, 0) * 6.0), 0, 1)
    region *= np.where(inside > 1.0, shadow, 1.0)[..., None]
    skin = rng.uniform([200, 150, 120], [230, 180, 150])
    shade = 0.75 + 0.25 * np.clip(1 - np.abs(across / half), 0, 1)
    region[:] = np.where((inside <= 1.0)[..., None], skin * shade[..., None], region)


def dark_object(photo, camera, rays, pages, width, height, lowest_row, seed, index):
    """A dark flat object (a closed notebook, a phone case) lying across both pages' bottom
    edges: it rests on the paper below the lowest text row and reaches past the pages onto the
    desk, so the pages' bottom edges lie under it and its own upper edge runs across both pages.
    Drawn over everything it hides, with a soft contact shadow on the paper above it. Returns
    its four corners (its top face) in space."""
    rng = np.random.default_rng([seed, index, 5])
    # Over the paper: up to 60 % of the margin below the lowest text row, at most 5 % of the page.
    over_paper = min(0.05 * height, 0.6 * (1.0 - lowest_row) * height)
    beyond = rng.uniform(0.06, 0.12) * height
    reach = max(p.reach for p in pages) * rng.uniform(1.06, 1.15)
    thickness = rng.uniform(0.008, 0.015) * width
    top = max(p.base + p.depth(1.0) for p in pages) + thickness
    tilt = math.radians(rng.uniform(-2.5, 2.5))
    c, s = math.cos(tilt), math.sin(tilt)
    centre = np.array([rng.uniform(-0.05, 0.05) * width, height + (beyond - over_paper) / 2])
    half = np.array([reach, (beyond + over_paper) / 2])

    def local(wx, wy):
        dx, dy = wx - centre[0], wy - centre[1]
        return c * dx + s * dy, -s * dx + c * dy

    along = (top - camera.centre[2]) / rays[..., 2]
    wx = camera.centre[0] + along * rays[..., 0]
    wy = camera.centre[1] + along * rays[..., 1]
    u, v = local(wx, wy)
    inside = (np.abs(u) <= half[0]) & (np.abs(v) <= half[1])
    # The contact shadow: the paper just above the object's upper edge, darker toward it.
    above = np.clip((-half[1] - v) / (0.012 * height), 0.0, None)
    shadow = 1.0 - 0.3 * np.exp(-above) * (np.abs(u) <= half[0]) * (v < -half[1])
    photo *= shadow[..., None]
    colour = rng.uniform([18, 18, 22], [45, 40, 48])
    sheen = 1.0 + 0.12 * np.clip(u / half[0], -1, 1) + rng.normal(0, 0.02, u.shape)
    photo[:] = np.where(inside[..., None], colour * sheen[..., None], photo)
    corners = []
    for du, dv in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
        lu, lv = du * half[0], dv * half[1]
        corners.append([centre[0] + c * lu - s * lv, centre[1] + s * lu + c * lv, top])
    return np.array(corners)


def dark_cover(photo, rng, edge):
    """A dark object (a sleeve, a cloth) lying over the pages from below: everything under the
    curve `edge` (photo points, left to right) down to the photo's bottom, with its soft shadow
    on the paper above it."""
    h, w = photo.shape[:2]
    outline = [tuple(p) for p in edge] + [(edge[-1][0], h + 50), (edge[0][0], h + 50)]
    mask = Image.new("L", (w, h), 0)
    ImageDraw.Draw(mask).polygon(outline, fill=255)
    soft = np.asarray(mask.filter(ImageFilter.GaussianBlur(1.5)), np.float32)[..., None] / 255
    reach = 0.004 * h
    shadow = np.asarray(mask.filter(ImageFilter.GaussianBlur(reach)), np.float32)[..., None] / 255
    photo *= 1.0 - 0.45 * shadow
    y, x = np.mgrid[0:h, 0:w].astype(np.float32)
    fold = 0.8 + 0.2 * np.sin(x / rng.uniform(40, 90) + 0.3 * np.sin(y / 60.0))
    colour = rng.uniform([22, 22, 26], [48, 44, 52]) * fold[..., None]
    photo[:] = photo * (1 - soft) + colour * soft


def render(seed, index, size, with_dark_object=False, cjk=False, tilt=None, road_scenes=False):
    """One spread; cjk sets the pages in Chinese, tilt (degrees) turns the camera's axis that far
    from the vertical, toward the reader and a side, instead of looking down from nearly straight
    above. The spread is one of ROAD_SCENES when cjk or road_scenes, else of SCENES.
    with_dark_object lays a dark object across both pages' bottom edges (dark_object)."""
    scenes = ROAD_SCENES if cjk or road_scenes else SCENES
    scene = scenes[index % len(scenes)]
    rng = np.random.default_rng([seed, index, 3])
    out_w, out_h = size
    # The paper in texels of the printed page, drawn a little finer than the photo shows it.
    page_photo_w = rng.uniform(0.36, 0.41) * out_w
    width = int(page_photo_w * 1.25)
    height = int(width * rng.uniform(1.36, 1.46))
    paper = rng.uniform([232, 228, 214], [250, 248, 242])
    paper_rgb = tuple(int(v) for v in paper)
    picture = scene["scene"] == "picture"
    textures, rows, texts = [], [], []
    for inner_left, with_picture in ((False, picture_block if picture else False),
                                     (True, False)):
        if cjk:
            texture, page_rows, page_text = cjk_page_texture(rng, width, height, paper_rgb,
                                                             inner_left, latin=True,
                                                             picture=with_picture)
        else:
            texture, page_rows, page_text = page_texture(rng, width, height, paper_rgb,
                                                         inner_left, picture=with_picture)
        textures.append(texture)
        rows.append(page_rows)
        texts.append(page_text)

    stack = rng.uniform(0.02, 0.05) * width
    step = rng.uniform(0.008, 0.02) * width * rng.choice([-1, 1])
    left_curl = scene["curl"]
    right_curl = (scene["curl"][0] * rng.uniform(0.8, 1.2), scene["curl"][1])
    pages = [Page(rng, -1, width, height, stack, left_curl),
             Page(rng, 1, width, height, stack + step, right_curl)]
    cover = rng.random() < 0.5
    cover_margin = rng.uniform(0.012, 0.025) * height if cover else 0.0
    cover_height = 0.004 * width if cover else 0.0
    cover_rgb = rng.uniform([25, 20, 20], [110, 70, 80])

    # The camera: looking at the spread's middle from above a point off it.
    fov = math.radians(rng.uniform(62, 72))
    focal = out_w / (2 * math.tan(fov / 2))
    span = 2 * max(p.reach for p in pages) / 0.86 * rng.uniform(1.0, 1.08)
    distance = span * focal / out_w
    offset = np.array([rng.uniform(0.05, 0.12) * rng.choice([-1, 1]),
                       rng.uniform(0.04, 0.1) * rng.choice([-1, 1])]) * width * 2
    target = np.array([rng.uniform(-0.02, 0.02) * width, height / 2, stack])
    centre = np.array([target[0] + offset[0], target[1] + offset[1], distance])
    roll = math.radians(rng.uniform(-5, 5))
    if tilt is not None:
        # Held in front of the book: the axis leans toward the pages' bottom edge and a side.
        aim = np.random.default_rng([seed, index, 5])
        lean = math.radians(tilt + aim.uniform(-2, 2))
        side = math.radians(aim.uniform(10, 25) * aim.choice([-1, 1]))
        centre = target + distance * np.array([math.sin(lean) * math.sin(side),
                                               math.sin(lean) * math.cos(side), math.cos(lean)])
    principal = [out_w / 2, out_h / 2]
    camera = Camera(centre, target, focal, principal, roll)
    # The spread filling the photo's height: the camera moves back until it does.
    corners = np.vstack([p.point([0, width, width, 0], [0, 0, 1, 1]) for p in pages])
    for _ in range(20):
        seen = camera.project(corners)
        extent = max((seen[:, 0].max() - seen[:, 0].min()) / out_w,
                     (seen[:, 1].max() - seen[:, 1].min()) / out_h)
        if extent < 0.9:
            break
        centre = target + (centre - target) * extent / 0.86
        camera = Camera(centre, target, focal, principal, roll)
    seen = camera.project(corners)
    principal[0] += out_w / 2 - (seen[:, 0].max() + seen[:, 0].min()) / 2
    principal[1] += out_h / 2 - (seen[:, 1].max() + seen[:, 1].min()) / 2
    if scene["scene"] == "bottom-cut":
        # Aimed too far up: the pages' bottom edge lies below the photo.
        bottom = np.vstack([p.point(np.linspace(0, width, 17), np.ones(17)) for p in pages])
        page_h = seen[:, 1].max() - seen[:, 1].min()
        principal[1] += out_h + 0.04 * page_h - camera.project(bottom)[:, 1].min() - (
            principal[1] - camera.principal[1])
    camera = Camera(centre, target, focal, principal, roll)

    # Each pixel's ray onto the surface: the height field's fixed point, within the window the
    # book can show in; elsewhere the desk.
    rays = camera.rays(out_w, out_h)
    along = -centre[2] / rays[..., 2]
    x = (centre[0] + along * rays[..., 0]).astype(np.float32)
    y = (centre[1] + along * rays[..., 1]).astype(np.float32)
    z = np.zeros((out_h, out_w), np.float32)
    reach = max(p.reach for p in pages) + cover_margin
    top_z = stack + abs(step) + max(p.depth(t) for p in pages for t in (0.0, 1.0)) + 1
    box = np.vstack([camera.project([[sx * reach, sy, sz] for sx in (-1, 1)
                                     for sy in (-cover_margin, height + cover_margin)])
                     for sz in (0.0, top_z)])
    x0, y0 = (max(0, int(v) - 4) for v in box.min(axis=0))
    x1, y1 = int(min(out_w, box[:, 0].max() + 4)), int(min(out_h, box[:, 1].max() + 4))
    window = (slice(y0, y1), slice(x0, x1))
    r = rays[window].reshape(-1, 3)

    def surface(wx, wy):
        """Height, and per page whether it holds the point, its paper s and its slope."""
        base = np.where((np.abs(wx) <= reach) & (wy >= -cover_margin)
                        & (wy <= height + cover_margin), cover_height, 0.0).astype(np.float32)
        found = []
        for page in pages:
            side = (wx * page.sign) >= 0
            inside = np.zeros(wx.shape, bool)
            s_ = np.zeros(wx.shape, np.float32)
            slope_ = np.zeros(wx.shape, np.float32)
            hit, s_side, z_side, slope_side = page.over(wx[side], wy[side])
            inside[side] = hit
            s_[side], slope_[side] = s_side, slope_side
            base[side] = np.where(hit, z_side, base[side])
            found.append((inside, s_, slope_))
        return base, found

    wz = np.full(len(r), stack + 0.5 * pages[0].depth(0.5), np.float32)
    for step_ in range(10):
        along = (wz - centre[2]) / r[:, 2]
        wx, wy = centre[0] + along * r[:, 0], centre[1] + along * r[:, 1]
        z_new, found = surface(wx, wy)
        wz = 0.5 * wz + 0.5 * z_new if step_ >= 7 else z_new
    along = (wz - centre[2]) / r[:, 2]
    wx, wy = centre[0] + along * r[:, 0], centre[1] + along * r[:, 1]
    z_here, found = surface(wx, wy)
    shape = (y1 - y0, x1 - x0)
    x[window], y[window], z[window] = wx.reshape(shape), wy.reshape(shape), wz.reshape(shape)
    wall = np.zeros((out_h, out_w), bool)
    wall[window] = (np.abs(z_here - wz) > 0.6).reshape(shape)
    full = []
    for inside_, s_, slope_ in found:
        planes = [np.zeros((out_h, out_w), a.dtype) for a in (inside_, s_, slope_)]
        for plane, a in zip(planes, (inside_, s_, slope_)):
            plane[window] = a.reshape(shape)
        full.append(tuple(planes))
    found = full

    # Light: a lamp above one side of the desk, the sky hidden near the fold.
    lamp = np.array([rng.uniform(-1.5, 1.5) * width, rng.uniform(-0.5, 1.5) * height,
                     rng.uniform(1.6, 2.4) * height])
    to_lamp = np.stack([lamp[0] - x, lamp[1] - y, lamp[2] - z], axis=-1)
    reach = np.linalg.norm(to_lamp, axis=-1)
    slope = np.zeros_like(z)
    for inside, _s, page_slope in found:
        slope = np.where(inside, page_slope, slope)
    normal = np.stack([-slope, np.zeros_like(slope), np.ones_like(slope)], axis=-1)
    normal /= np.linalg.norm(normal, axis=-1, keepdims=True)
    lambert = np.clip((normal * to_lamp).sum(axis=-1) / reach, 0, 1)
    fall_off = (lamp[2] / reach) ** 2
    light = 0.3 + 0.62 * lambert * fall_off
    gutter_half = rng.uniform(0.03, 0.06) * width
    gutter_depth = rng.uniform(0.2, 0.4)

    desk, desk_kind = table(rng, out_w, out_h)
    photo = desk.astype(np.float32)
    on_cover = (cover_height > 0) & (z > cover_height * 0.5) & ~wall
    photo = np.where(on_cover[..., None], cover_rgb[None, None, :], photo)
    for page, (inside, s, _slope), texture in zip(pages, found, textures):
        seen_here = inside & ~wall
        column = (width - s) if page.sign < 0 else s  # from the printed page's left edge
        colour = bilinear(texture, column * (texture.shape[1] - 1) / width,
                        y / height * (texture.shape[0] - 1))
        hidden = 1.0 - gutter_depth * np.exp(-(s / gutter_half) ** 2)
        photo = np.where(seen_here[..., None], colour * hidden[..., None], photo)
    # The walls: the page stacks' edges (fine grey lines) and the step at the fold.
    lines = 0.62 + 0.08 * np.sin(z / 0.9)
    photo = np.where(wall[..., None], paper[None, None, :] * lines[..., None], photo)
    photo *= light[..., None]

    def photo_points(points):
        return camera.project(points)

    page_h_photo = float(np.ptp(camera.project(corners)[:, 1]))
    covered = None
    if scene["scene"] == "bottom-covered":
        # Just inside the bottom margin, across both pages and a little beyond their outer edges.
        cut = 1 - rng.uniform(0.03, 0.05)
        along = np.linspace(0, width, 33)
        left_edge = pages[0].point(along[::-1], np.full(33, cut))
        right_edge = pages[1].point(along[1:], np.full(32, cut))
        edge = camera.project(np.vstack([left_edge, right_edge]))
        beyond = 0.12 * (edge[-1, 0] - edge[0, 0])
        edge = np.vstack([edge[0] - [beyond, 0], edge, edge[-1] + [beyond, 0]])
        dark_cover(photo, rng, edge)
        covered = edge
    if scene["scene"] == "thumb":
        right = pages[1]
        if scene.get("thumb") == "bottom":
            tip_space = right.point([width * 0.72], [0.975])[0]
            out_space = tip_space + np.array([0, height * 0.2, 0])
        else:
            tip_space = right.point([width * 0.96], [0.55])[0]
            out_space = tip_space + np.array([width * 0.2, 0, 0])
        tip, out = camera.project(np.vstack([tip_space, out_space]))
        thumb(photo, rng, tip, tip - out, page_h_photo)

    object_corners = None
    if with_dark_object:
        lowest_row = max(t for page_rows in rows for t, _start, _end in page_rows)
        object_corners = dark_object(photo, camera, rays, pages, width, height, lowest_row, seed,
                                     index)

    noise = rng.uniform(1.8, 3.2)
    photo += rng.normal(0, noise, photo.shape).astype(np.float32)
    image = Image.fromarray(np.clip(photo, 0, 255).astype(np.uint8), "RGB")
    blur = rng.uniform(0.5, 0.8)
    image = image.filter(ImageFilter.GaussianBlur(blur))
    quarter_turns = scene["turns"]
    image = Image.fromarray(np.rot90(np.asarray(image), quarter_turns).copy())

    def place_photo(points):
        return turn(points, quarter_turns, out_w, out_h).round(2).tolist()

    def place(points):
        return place_photo(photo_points(points))

    n = 64
    line = np.linspace(0, 1, n)

    def page_record(page, page_rows, text):
        # Paper points of the printed page's left-to-right, top-to-bottom frame.
        def paper(u, t):  # u, t in 0..1 of the printed page
            u = np.asarray(u, np.float64)
            s = (1 - u) * width if page.sign < 0 else u * width
            return page.point(s, t)
        edges = [paper(line, 0 * line), paper(1 + 0 * line, line), paper(1 - line, 1 + 0 * line),
                 paper(0 * line, 1 - line)]
        outline = np.vstack([edges[0], edges[1][1:], edges[2][1:], edges[3][1:-1]])
        quad = paper([0, 1, 1, 0], [0, 0, 1, 1])
        text_rows = []
        for t_row, start, end in page_rows:
            us = np.linspace(start, end, 16) / width
            text_rows.append(place(paper(us, np.full(16, t_row))))
        grid = [place(paper(np.arange(31) / 30.0, np.full(31, i / 44.0))) for i in range(45)]
        return {"quad": place(quad), "outline": place(outline),
                "edges": [place(e) for e in edges], "text_rows": text_rows, "text": text,
                "true_grid": grid,
                "curl_depth": [round(page.depth(0.0), 2), round(page.depth(1.0), 2)]}

    records = [page_record(pages[0], rows[0], texts[0]), page_record(pages[1], rows[1], texts[1])]
    fold = (pages[0].point(np.zeros(32), np.linspace(0, 1, 32))
            + pages[1].point(np.zeros(32), np.linspace(0, 1, 32))) / 2
    spine = place(fold)
    # Photo pixels per page pixel: the pages' mean height in the photo over their printed height.
    sides = [np.linalg.norm(np.diff(camera.project(page.point([s_, s_], [0.0, 1.0])), axis=0))
             for page in pages for s_ in (0.0, width)]
    scale = float(np.mean(sides)) / height
    record = {
        "width": image.width, "height": image.height, "seed": seed, "index": index,
        "quarter_turns": quarter_turns, "model": "camera", "scene": scene["scene"],
        "pages": records, "spine": spine,
        "gutter": {"centre": spine, "half_width": round(gutter_half * scale, 2),
                   "depth": round(gutter_depth, 3), "crease_half_width": 0.0,
                   "step": round(abs(step) * scale, 2)},
        "cover": bool(cover), "table": desk_kind,
        "camera": {"focal": round(focal, 2), "principal": place_photo([principal])[0],
                   "tilt": round(math.degrees(math.acos(-camera.forward[2])), 2)},
    }
    if scene["scene"] == "bottom-cut":
        record["cut"] = "bottom"
    if object_corners is not None:
        record["dark_object"] = place(object_corners)
    if covered is not None:
        record["covered"] = "bottom"
        record["dark_object"] = place_photo(covered)
    flat = [flat_page(np.random.default_rng([seed, index, 4, p]), textures[p], scale, noise, blur)
            for p in range(2)]
    return image, record, flat


def flat_page(rng, texture, scale, noise, blur):
    """The printed page photographed flat and square at about the photo's scale."""
    page = Image.fromarray(np.clip(texture, 0, 255).astype(np.uint8), "RGB")
    size = (max(2, round(page.width * scale)), max(2, round(page.height * scale)))
    pixels = np.asarray(page.resize(size, Image.Resampling.LANCZOS), np.float32)
    pixels = pixels + rng.normal(0, noise, pixels.shape)
    return Image.fromarray(np.clip(pixels, 0, 255).astype(np.uint8), "RGB").filter(
        ImageFilter.GaussianBlur(blur))


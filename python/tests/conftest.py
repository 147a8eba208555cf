"""Shared fixtures: the command-line tool, the sample document, and the check that every
test ends with no graphics object of the library left alive."""
import gc
import os
import pathlib

import pytest

import vellum

ROOT = pathlib.Path(__file__).resolve().parents[2]
SAMPLE = ROOT / "samples" / "letter.tif"


def _cli() -> str:
    return os.environ.get("VELLUM_CLI", str(ROOT / "build" / "default" / "apps" / "cli" / "vellum"))


@pytest.fixture(scope="session")
def cli() -> str:
    """The `vellum` tool of the build under test."""
    path = _cli()
    if not os.access(path, os.X_OK):
        pytest.skip(f"no vellum tool at {path} (set VELLUM_CLI)")
    return path


@pytest.fixture(scope="session", autouse=True)
def settings_folder(tmp_path_factory):
    """The library and the tool read their settings from a folder of the test's own."""
    folder = tmp_path_factory.mktemp("settings")
    os.environ["VELLUM_SYSTEM_DIR"] = str(folder)
    return folder


@pytest.fixture(autouse=True)
def no_leaked_objects():
    yield
    gc.collect()
    assert vellum.live_objects() == 0


@pytest.fixture
def sample() -> vellum.Container:
    return vellum.Container.open(str(SAMPLE) + ".vlm")

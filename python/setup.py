# The cffi extension is built by vellum_build.py against the installed headers and
# library (pkg-config's vellum, or VELLUM_INCLUDE_DIR and VELLUM_LIBRARY_DIR); one abi3
# module serves every CPython 3 from 3.7 on.
from setuptools import setup

setup(
    cffi_modules=["vellum_build.py:ffibuilder"],
    options={"bdist_wheel": {"py_limited_api": "cp37"}},
)

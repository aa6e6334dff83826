#!/usr/bin/env python3
"""Shows that check_release.py finds the faults a release can have: each case copies a real
release (dist/, made by scripts/release.sh), spoils one thing in it and expects the check to
name that fault; the untouched copy must pass. Run after scripts/release.sh."""
import hashlib
import shutil
import struct
import sys
import tempfile
import time
import unittest
import zipfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import check_release  # noqa: E402

DIST = check_release.ROOT / "dist"


def rewrite_zip(path, change):
    """Writes the zip again with change(list of [ZipInfo, data]) applied to its entries."""
    with zipfile.ZipFile(path) as archive:
        entries = [[info, archive.read(info)] for info in archive.infolist()]
    change(entries)
    with zipfile.ZipFile(path, "w") as archive:
        for info, data in entries:
            archive.writestr(info, data)


def resum(dist):
    """SHA256SUMS made right again after a change, so that only the change itself is wrong."""
    sums = dist / "SHA256SUMS"
    lines = []
    for line in sums.read_text().splitlines():
        digest, name = line.split("  ")
        lines.append(f"{hashlib.sha256((dist / name).read_bytes()).hexdigest()}  {name}")
    sums.write_text("\n".join(lines) + "\n")


def replace_text(path, old, new):
    text = path.read_text(encoding="utf-8")
    assert old in text, f"{old!r} is not in {path}"
    path.write_text(text.replace(old, new, 1), encoding="utf-8")


class CheckRelease(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        if not (DIST / "SHA256SUMS").is_file():
            raise unittest.SkipTest("no release in dist/: run scripts/release.sh first")
        cls.version = check_release.project_version(check_release.ROOT)
        cls.zip_name = f"cardferry-{cls.version}-windows-x64.zip"

    def setUp(self):
        self.work = Path(tempfile.mkdtemp(prefix="check-release-"))
        self.dist = self.work / "dist"
        shutil.copytree(DIST, self.dist)
        self.zip = self.dist / self.zip_name
        self.installer = self.dist / "manifests/winget/Cardferry.Cardferry.installer.yaml"
        self.scoop = self.dist / "manifests/scoop/cardferry.json"

    def tearDown(self):
        shutil.rmtree(self.work)

    def failures(self):
        return check_release.Checker(self.dist, check_release.ROOT).run()

    def assertFinds(self, words):
        failures = self.failures()
        self.assertTrue(any(words in f for f in failures),
                        f"no failure says {words!r}: {failures}")

    def test_the_release_as_made_passes(self):
        self.assertEqual(self.failures(), [])

    def test_a_wrong_sum(self):
        sums = self.dist / "SHA256SUMS"
        sums.write_text(sums.read_text().replace(sums.read_text()[:8], "00000000", 1))
        self.assertFinds("SHA256SUMS says")
        self.assertFinds("sha256sum --check SHA256SUMS fails")

    def test_a_fourth_file_in_the_zip(self):
        rewrite_zip(self.zip, lambda e: e.append([zipfile.ZipInfo("notes.txt", e[0][0].date_time), b"x"]))
        resum(self.dist)
        self.assertFinds("the zip holds")

    def test_entries_in_another_order(self):
        rewrite_zip(self.zip, lambda e: e.reverse())
        resum(self.dist)
        self.assertFinds("the zip holds")

    def test_another_program_in_the_zip(self):
        def change(entries):
            entries[0][1] = entries[0][1][:-1] + b"\x01"
        rewrite_zip(self.zip, change)
        resum(self.dist)
        self.assertFinds("the program in the zip is not dist/cardferry.exe")

    def test_a_program_other_than_the_one_built(self):
        built = self.work / "built.exe"
        built.write_bytes((self.dist / "cardferry.exe").read_bytes() + b"\0")
        failures = check_release.Checker(self.dist, check_release.ROOT, built).run()
        self.assertTrue(any("not the one built" in f for f in failures), failures)

    def replace_program(self, change):
        """The program changed the same way in dist/ and in the zip, with SHA256SUMS to match."""
        exe = change((self.dist / "cardferry.exe").read_bytes())
        (self.dist / "cardferry.exe").write_bytes(exe)

        def put(entries):
            entries[0][1] = exe
        rewrite_zip(self.zip, put)
        resum(self.dist)

    def test_a_program_stamped_with_the_time_it_was_built(self):
        def stamp(exe):
            pe = struct.unpack_from("<I", exe, 0x3C)[0]
            return exe[:pe + 8] + struct.pack("<I", int(time.time())) + exe[pe + 12:]
        self.replace_program(stamp)
        self.assertFinds("the program's header is stamped")

    def test_a_program_that_holds_the_build_path(self):
        path = str(check_release.ROOT).encode("utf-8")
        self.replace_program(lambda exe: exe + b"\0" + path + b"/src/base/bytes.h\0")
        self.assertFinds("the program holds the build path")

    def test_an_entry_dated_now(self):
        def change(entries):
            entries[1][0].date_time = (2030, 1, 2, 3, 4, 6)
        rewrite_zip(self.zip, change)
        resum(self.dist)
        self.assertFinds("README.txt in the zip is dated")

    def test_an_entry_with_another_mode(self):
        def change(entries):
            entries[2][0].external_attr = 0o100600 << 16
        rewrite_zip(self.zip, change)
        resum(self.dist)
        self.assertFinds("LICENSE.txt in the zip has the mode")

    def test_a_read_me_with_bare_line_feeds(self):
        def change(entries):
            entries[1][1] = entries[1][1].replace(b"\r\n", b"\n")
        rewrite_zip(self.zip, change)
        resum(self.dist)
        self.assertFinds("README.txt in the zip does not end every line with CR LF")

    def test_a_winget_hash_of_another_file(self):
        exe_sha = hashlib.sha256((self.dist / "cardferry.exe").read_bytes()).hexdigest()
        zip_sha = hashlib.sha256(self.zip.read_bytes()).hexdigest()
        replace_text(self.installer, zip_sha.upper(), exe_sha.upper())
        self.assertFinds("the winget InstallerSha256")

    def test_a_winget_version_left_from_before(self):
        replace_text(self.dist / "manifests/winget/Cardferry.Cardferry.yaml",
                     f"PackageVersion: '{self.version}'", "PackageVersion: '0.0.9'")
        self.assertFinds("the winget version manifest has the version")

    def test_a_winget_version_that_yaml_reads_as_a_number(self):
        replace_text(self.installer, f"PackageVersion: '{self.version}'",
                     f"PackageVersion: {self.version}")
        self.assertFinds("the winget installer manifest has the version")

    def test_a_misspelt_winget_field(self):
        replace_text(self.installer, "NestedInstallerType:", "NestedInstalerType:")
        self.assertFinds("unknown fields ['NestedInstalerType']")

    def test_a_winget_installer_for_another_architecture(self):
        replace_text(self.installer, "Architecture: x64", "Architecture: x86")
        self.assertFinds("the winget installer is not x64")

    def test_a_scoop_hash_of_another_file(self):
        zip_sha = hashlib.sha256(self.zip.read_bytes()).hexdigest()
        replace_text(self.scoop, zip_sha, "0" * 64)
        self.assertFinds("the scoop hash")

    def test_a_scoop_version_that_is_a_number(self):
        replace_text(self.scoop, f'"version": "{self.version}"', f'"version": {self.version}')
        self.assertFinds("the scoop version is")

    def test_a_scoop_download_of_another_name(self):
        replace_text(self.scoop, self.zip_name, "cardferry.zip")
        self.assertFinds("the scoop download address")

    def test_a_missing_manifest(self):
        (self.dist / "manifests/winget/Cardferry.Cardferry.locale.en-US.yaml").unlink()
        self.assertFinds("there is no winget manifest Cardferry.Cardferry.locale.en-US.yaml")


if __name__ == "__main__":
    unittest.main(verbosity=1)

#!/usr/bin/env python3
"""Runs scripts/check-layers over a copy of the tree with every kind of break below put in at once, and
fails unless each is named, nothing else is, and the allowed uses pass.

    Tests/Layers/CheckLayersCases.py SOURCE_DIR WORK_DIR

Each case puts a use into files of its own, so that each expected fault line belongs to one case.
"""

import os
import shutil
import subprocess
import sys

HIGHER = "Runtime/Bindings/PhysicsSettingsBindings.h"
UPWARD = f"(Runtime/Bindings), a higher layer"

# (kind, edits, the units whose includes it changes, the fault lines expected or "-" for none)
# An edit: ("append" | "prepend" | "write", path, text), ("symlink", path, target) or
# ("replace", path, (old, new)).
CASES = [
    ("a plain include",
     [("append", "Runtime/Allocator/BaseAllocator.cpp", f'#include "{HIGHER}"\n')],
     ["Runtime/Allocator/BaseAllocator.cpp"],
     [f"Runtime/Allocator/BaseAllocator.cpp (Runtime/Allocator) includes {HIGHER} {UPWARD}"]),
    ("a path built by a macro",
     [("append", "Runtime/Allocator/DefaultAllocator.cpp",
       "#define ZORVO_HIGHER(name) <Runtime/Bindings/name.h>\n#include ZORVO_HIGHER(PhysicsSettingsBindings)\n")],
     ["Runtime/Allocator/DefaultAllocator.cpp"],
     [f"Runtime/Allocator/DefaultAllocator.cpp (Runtime/Allocator) includes {HIGHER} {UPWARD}"]),
    ("a generated header",
     [("write", "Runtime/Allocator/AllocatorConfig.h.in", f'#include "{HIGHER}"\n'),
      ("append", "Runtime/Allocator/CMakeLists.txt",
       "configure_file(AllocatorConfig.h.in ${CMAKE_CURRENT_BINARY_DIR}/AllocatorConfig.h COPYONLY)\n"
       "target_include_directories(RuntimeAllocator PRIVATE ${CMAKE_CURRENT_BINARY_DIR})\n"),
      ("append", "Runtime/Allocator/MemoryLabels.cpp", '#include "AllocatorConfig.h"\n')],
     ["Runtime/Allocator/MemoryLabels.cpp"],
     [f"Runtime/Allocator/AllocatorConfig.h (Runtime/Allocator) includes {HIGHER} {UPWARD}"]),
    ("a test-support header in the product",
     [("append", "Runtime/Allocator/MemoryMacros.cpp", '#include "Tests/Support/ClassStartUp.h"\n')],
     ["Runtime/Allocator/MemoryMacros.cpp"],
     ["Runtime/Allocator/MemoryMacros.cpp (Runtime/Allocator) includes Tests/Support/ClassStartUp.h: "
      "the product may not use Tests/"]),
    ("an .inl file",
     [("write", "Runtime/Allocator/MemoryManager.inl", f'#include "{HIGHER}"\n'),
      ("append", "Runtime/Allocator/MemoryManager.cpp", '#include "MemoryManager.inl"\n')],
     ["Runtime/Allocator/MemoryManager.cpp"],
     [f"Runtime/Allocator/MemoryManager.inl (Runtime/Allocator) includes {HIGHER} {UPWARD}"]),
    ("a continued line",
     [("append", "Runtime/Allocator/MemoryPool.cpp", f'#include \\\n  "{HIGHER}"\n')],
     ["Runtime/Allocator/MemoryPool.cpp"],
     [f"Runtime/Allocator/MemoryPool.cpp (Runtime/Allocator) includes {HIGHER} {UPWARD}"]),
    ("a comment before the directive",
     [("append", "Runtime/Allocator/PointerRegistry.cpp", f'/* bindings */ #include "{HIGHER}"\n')],
     ["Runtime/Allocator/PointerRegistry.cpp"],
     [f"Runtime/Allocator/PointerRegistry.cpp (Runtime/Allocator) includes {HIGHER} {UPWARD}"]),
    ("#import",
     [("append", "Runtime/Allocator/SharedAllocatorStatistics.cpp", f'#import "{HIGHER}"\n')],
     ["Runtime/Allocator/SharedAllocatorStatistics.cpp"],
     [f"Runtime/Allocator/SharedAllocatorStatistics.cpp (Runtime/Allocator) includes {HIGHER} {UPWARD}"]),
    ("a symbolic link",
     [("symlink", "Runtime/Allocator/PhysicsSettingsBindings.h", "../Bindings/PhysicsSettingsBindings.h"),
      ("append", "Runtime/Allocator/StackAllocator.cpp", '#include "PhysicsSettingsBindings.h"\n')],
     ["Runtime/Allocator/StackAllocator.cpp"],
     [f"Runtime/Allocator/StackAllocator.cpp (Runtime/Allocator) includes {HIGHER} {UPWARD}"]),
    ("a forced include",
     [("append", "Runtime/Allocator/CMakeLists.txt",
       f'set_source_files_properties(TLSAllocator.cpp PROPERTIES COMPILE_OPTIONS "-include;{HIGHER}")\n')],
     ["Runtime/Allocator/TLSAllocator.cpp"],
     [f"Runtime/Allocator/TLSAllocator.cpp (Runtime/Allocator) includes {HIGHER} {UPWARD}"]),
    ("a low layer's test",
     [("append", "Tests/Runtime/Allocator/DefaultAllocatorTests.cpp",
       f'#include "{HIGHER}"\n#include "ZEDI/Kernels/AreaResize.h"\n')],
     ["Tests/Runtime/Allocator/DefaultAllocatorTests.cpp"],
     [f"Tests/Runtime/Allocator/DefaultAllocatorTests.cpp (a test of Runtime/Allocator) reaches {HIGHER} "
      f"{UPWARD}",
      "Tests/Runtime/Allocator/DefaultAllocatorTests.cpp (a test of Runtime/Allocator) reaches "
      "ZEDI/Kernels/AreaResize.h (ZEDI/Kernels): only Classes may use the AR library"]),
    ("the shell on a private header of the AR library",
     [("append", "Classes/AppController.cpp", '#include "ZEDI/Markers/CornerRefinement.h"\n')],
     ["Classes/AppController.cpp"],
     ["Classes/AppController.cpp includes ZEDI/Markers/CornerRefinement.h: the shell may use only "]),
    ("a tool's header in the product",
     [("append", "Runtime/Threads/Mutex.cpp", '#include "Tools/Common/Pcm16Wav.h"\n')],
     ["Runtime/Threads/Mutex.cpp"],
     ["Runtime/Threads/Mutex.cpp (Runtime/Threads) includes Tools/Common/Pcm16Wav.h: "
      "the product may not use Tools/"]),
    ("a rooted spelling that climbs out",
     [("append", "Runtime/Player/PlayerLoop.cpp", '#include "Runtime/Player/../Bindings/PhysicsSettingsBindings.h"\n')],
     ["Runtime/Player/PlayerLoop.cpp"],
     [f"Runtime/Player/PlayerLoop.cpp (Runtime/Player) includes {HIGHER} {UPWARD}"]),
    ("folders kept apart",
     [("append", "ZEDI/ImageTargets/DataSets/TrackerMultiTarget.cpp", '#include "../../Markers/CornerRefinement.h"\n')],
     ["ZEDI/ImageTargets/DataSets/TrackerMultiTarget.cpp"],
     ["ZEDI/ImageTargets/DataSets/TrackerMultiTarget.cpp includes ZEDI/Markers/CornerRefinement.h: "
      "ZEDI/ImageTargets and ZEDI/Markers are kept apart"]),
    ("the AR library on the engine",
     [("append", "ZEDI/Kernels/Fast9.cpp", f'#include "{HIGHER}"\n')],
     ["ZEDI/Kernels/Fast9.cpp"],
     [f"ZEDI/Kernels/Fast9.cpp includes {HIGHER}: the AR library may use only Platform of the engine"]),
    ("the engine below the shell on the AR library",
     [("append", "Runtime/Threads/Semaphore.cpp", '#include "ZEDI/Include/Vectors.h"\n')],
     ["Runtime/Threads/Semaphore.cpp"],
     ["Runtime/Threads/Semaphore.cpp includes ZEDI/Include/Vectors.h: only Classes may use the AR library"]),
    ("a file in no layer",
     [("write", "Runtime/Elsewhere/Thing.cpp", '#include "Runtime/Math/Vector3.h"\n'),
      ("append", "Runtime/Math/CMakeLists.txt",
       "target_sources(RuntimeMath PRIVATE ${PROJECT_SOURCE_DIR}/Runtime/Elsewhere/Thing.cpp)\n")],
     ["Runtime/Elsewhere/Thing.cpp"],
     ["Runtime/Elsewhere/Thing.cpp: in no layer"]),
    ("allowed: a header of the same layer, and the shell on the AR library's public headers",
     [("append", "Runtime/Threads/Thread.cpp", '#include "Runtime/Utilities/LogAssert.h"\n'),
      ("append", "Classes/OrientationSupport.cpp", '#include "ZEDI/Include/State.h"\n')],
     ["Runtime/Threads/Thread.cpp", "Classes/OrientationSupport.cpp"],
     "-"),

    ("a link",
     [("append", "Runtime/Allocator/CMakeLists.txt", "target_link_libraries(RuntimeAllocator PUBLIC RuntimeBindings)\n")],
     [], ["RuntimeAllocator (Runtime/Allocator) links RuntimeBindings (Runtime/Bindings), a higher layer"]),
    ("an INTERFACE link",
     [("append", "Runtime/Threads/CMakeLists.txt", "target_link_libraries(RuntimeThreads INTERFACE RuntimeBindings)\n")],
     [], ["RuntimeThreads (Runtime/Threads) links RuntimeBindings (Runtime/Bindings), a higher layer"]),
    ("a link through an INTERFACE library",
     [("append", "Runtime/Utilities/CMakeLists.txt",
       "add_library(UtilitiesExtras INTERFACE)\n"
       "target_link_libraries(UtilitiesExtras INTERFACE RuntimeNetwork)\n"
       "target_link_libraries(RuntimeUtilities PRIVATE UtilitiesExtras)\n")],
     [], ["RuntimeUtilities (Runtime/Utilities) links RuntimeNetwork (Runtime/Network) through UtilitiesExtras, "
          "a higher layer"]),
    ("a link in a generator expression",
     [("append", "Runtime/Math/CMakeLists.txt",
       "target_link_libraries(RuntimeMath PRIVATE $<$<CXX_COMPILER_ID:GNU,Clang>:RuntimeBindings>)\n")],
     [], ["RuntimeMath (Runtime/Math) links RuntimeBindings (Runtime/Bindings), a higher layer"]),
    ("objects built in",
     [("append", "Runtime/Geometry/CMakeLists.txt",
       "add_library(GeometryExtras OBJECT ${PROJECT_SOURCE_DIR}/Runtime/Bindings/PhysicsSettingsBindings.cpp)\n"
       "target_include_directories(GeometryExtras PRIVATE ${PROJECT_SOURCE_DIR})\n"
       "target_sources(RuntimeGeometry PRIVATE $<TARGET_OBJECTS:GeometryExtras>)\n")],
     [], ["RuntimeGeometry (Runtime/Geometry) links GeometryExtras (Runtime/Bindings), a higher layer"]),
    ("a product library on a tool's",
     [("append", "Platform/Blit/CMakeLists.txt", "target_link_libraries(PlatformBlit PRIVATE ToolsCommon)\n")],
     [], ["PlatformBlit (Platform/Blit) links ToolsCommon (Tools/Common): the product may not use Tools/"]),
    ("a product library on test code",
     [("append", "Platform/Foundation/CMakeLists.txt",
       "target_link_libraries(PlatformFoundation PRIVATE TestSupportLogRecorder)\n")],
     [], ["PlatformFoundation (Platform/Foundation) links TestSupportLogRecorder (Tests/Support): "
          "the product may not use Tests/"]),
    ("the player on test code",
     [("append", "Classes/CMakeLists.txt", "target_link_libraries(zorvo-player PRIVATE TestSupportLogRecorder)\n")],
     [], ["zorvo-player (Classes) links TestSupportLogRecorder (Tests/Support): the product may not use Tests/"]),
    ("the AR library's exports on the engine",
     [("append", "ZEDI/Api/CMakeLists.txt", "target_link_libraries(ZEDIApiExports PUBLIC RuntimeBindings)\n")],
     [], ["ZEDIApiExports (ZEDI/Api) links RuntimeBindings (Runtime/Bindings): "
          "the AR library may use only Platform of the engine"]),
    ("a link for the whole folder",
     [("prepend", "Runtime/Misc/CMakeLists.txt", "link_libraries(RuntimeNetwork)\n")],
     [], ["RuntimeMisc (Runtime/Misc) links RuntimeNetwork (Runtime/Network), a higher layer"]),
    ("a higher source built into a lower library",
     [("append", "Runtime/Input/CMakeLists.txt",
       "target_sources(RuntimeInput PRIVATE ${PROJECT_SOURCE_DIR}/Runtime/Bindings/PhysicsSettingsBindings.cpp)\n")],
     [], ["Runtime/Bindings/PhysicsSettingsBindings.cpp (Runtime/Bindings) is built into RuntimeInput "
          "(Runtime/Input), a lower layer"]),
    ("an AR library on the engine",
     [("append", "ZEDI/Kernels/CMakeLists.txt", "target_link_libraries(ZEDIKernels PUBLIC RuntimeBindings)\n")],
     [], ["ZEDIKernels (ZEDI/Kernels) links RuntimeBindings (Runtime/Bindings): "
          "the AR library may use only Platform of the engine"]),

    ("the scripting API referencing the game scripts",
     [("replace", "Managed/ZorvoEngine/CMakeLists.txt",
       ("-out:${ZORVO_ENGINE_ASSEMBLY}", "-r:${ZORVO_MANAGED_OUTPUT_DIR}/Assembly-CSharp.dll -out:${ZORVO_ENGINE_ASSEMBLY}"))],
     [], ["ZorvoEngine.dll references Assembly-CSharp.dll, a higher layer"]),
    ("a game script compiled into the scripting API",
     [("replace", "Managed/ZorvoEngine/CMakeLists.txt",
       ("list(TRANSFORM ZORVO_ENGINE_SOURCES PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)",
        "list(TRANSFORM ZORVO_ENGINE_SOURCES PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)\n"
        "list(APPEND ZORVO_ENGINE_SOURCES ${PROJECT_SOURCE_DIR}/Managed/Assembly-CSharp/ZEDI/ZEDINative.cs)"))],
     [], ["ZorvoEngine.dll compiles Managed/Assembly-CSharp/ZEDI/ZEDINative.cs, "
          "which lies outside Managed/ZorvoEngine/"]),
]


def copy_tree(source, copy):
    """The tree as git sees it, with files not yet added, without build trees."""
    listed = subprocess.run(["git", "-C", source, "ls-files", "-z", "--cached", "--others", "--exclude-standard"],
                            capture_output=True, check=True).stdout.decode().split("\0")
    for path in filter(None, listed):
        if path.startswith(("build", ".git/")):
            continue
        origin = os.path.join(source, path)
        if not os.path.lexists(origin):
            continue
        target = os.path.join(copy, path)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        shutil.copy2(origin, target, follow_symlinks=False)


def apply(copy, edit):
    action, path, value = edit
    target = os.path.join(copy, path)
    os.makedirs(os.path.dirname(target), exist_ok=True)
    if action == "append":
        with open(target, "a") as file:
            file.write("\n" + value)
    elif action == "prepend":
        with open(target) as file:
            text = file.read()
        with open(target, "w") as file:
            file.write(value + text)
    elif action == "write":
        with open(target, "w") as file:
            file.write(value)
    elif action == "symlink":
        os.symlink(value, target)
    elif action == "replace":
        with open(target) as file:
            text = file.read()
        old, new = value
        if old not in text:
            sys.exit(f"{path} no longer holds '{old}': mend the case")
        with open(target, "w") as file:
            file.write(text.replace(old, new, 1))


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    source, work = (os.path.realpath(argument) for argument in sys.argv[1:])
    shutil.rmtree(work, ignore_errors=True)
    copy = os.path.join(work, "tree")
    copy_tree(source, copy)
    units = []
    for _, edits, case_units, _ in CASES:
        for edit in edits:
            apply(copy, edit)
        units.extend(case_units)
    result = subprocess.run([os.path.join(source, "scripts", "check-layers"), copy,
                             "--build", os.path.join(work, "build"), "--units", *units],
                            capture_output=True, text=True)
    output = result.stdout + result.stderr
    lines = [line.strip() for line in output.splitlines() if line.startswith("  ")]
    failures = []
    if result.returncode != 1:
        failures.append(f"check-layers exited {result.returncode}, not 1")
    claimed = set()
    for kind, _, _, expected in CASES:
        if expected == "-":
            continue
        for fault in expected:
            found = [line for line in lines if line.startswith(fault)]
            if not found:
                failures.append(f"{kind}: not caught (expected '{fault}')")
            claimed.update(found)
    for line in lines:
        if line not in claimed:
            failures.append(f"a fault no case put in: '{line}'")
    if failures:
        print(output)
        print("\n".join(failures))
        sys.exit(1)
    print(f"{len(CASES)} cases: every break named, nothing else")


if __name__ == "__main__":
    main()

      * Stand-in for the run-time copybook UXRRHHDB of the target system, for
      * the syntax check of generated programs: it declares the names
      * that generated programs use, with the kind of item they need.
       01  UXRRHHDB-STAND-IN.
           05  QYZHDB-ROLL PIC X(4).

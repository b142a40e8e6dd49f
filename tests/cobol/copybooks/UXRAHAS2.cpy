      * Stand-in for the run-time copybook UXRAHAS2 of the target system, for
      * the syntax check of generated programs: it declares the names
      * that generated programs use, with the kind of item they need.
      * It describes the 31 adjunct bytes of a map variable at level 15.
           15  QYZHAST-FIELD-STATE PIC X.
             88  QYZHAST-MODIFIED VALUE "M".
           15  FILLER PIC X(30).

      * Stand-in for the run-time copybook UXR2HERR of the target system, for
      * the syntax check of generated programs: it declares the names
      * that generated programs use, with the kind of item they need.
      * Generated programs use none of its names by name.

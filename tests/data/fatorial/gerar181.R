# An unbalanced interpopulation factorial at two locations, in replicates
# split into incomplete blocks, two plants of every cross in each replicate,
# and its REML fit by lme4: the numbers the reports of models 181 and 197 are
# checked against (tests/test_fatorial_clones.cpp keeps them as constants).
# The location is in the codes alone, as these models read it: every
# replicate (the fixed effect) is coded with its location (L1R1, ..., L2R2),
# every incomplete block within its replicate, and the cross-by-location
# interaction has one level per cross and location (M1F1L1).
# Run from this folder:
#   Rscript gerar181.R
# It rewrites modelo181.txt and prints the variance components, the fixed
# effects and the BLUPs of the males, females and crosses.
suppressPackageStartupMessages(library(lme4))
options(digits = 12)
ctrl <- lmerControl(optimizer = "bobyqa", optCtrl = list(maxfun = 1e5), calc.derivs = FALSE)

# 5 males x 4 females, 2 locations, 2 replicates per location, each
# replicate in 4 incomplete blocks of 5 crosses (a new random split in every
# replicate), 2 plants per plot; about one record in ten dropped.
# Columns of the reader: male, replicate, female, cross, cross by location
# (factor 5), incomplete block (factor 6).
set.seed(185)
M <- 5; F <- 4; L <- 2; R <- 2; I <- 4; K <- 2
am <- rnorm(M, 0, 1.0); af <- rnorm(F, 0, 0.8); q <- matrix(rnorm(M * F, 0, 0.6), M, F)
qe <- array(rnorm(M * F * L, 0, 0.5), c(M, F, L)); rep <- matrix(rnorm(L * R, 0, 1), L, R)
d <- NULL; i <- 0
for (l in 1:L) for (r in 1:R) {
  split <- sample(rep(1:I, each = M * F / I))
  inc <- rnorm(I, 0, 0.5)
  j <- 0
  for (m in 1:M) for (f in 1:F) {
    j <- j + 1
    for (k in 1:K) {
      i <- i + 1
      y <- round(20 + rep[l, r] + am[m] + af[f] + q[m, f] + qe[m, f, l] + inc[split[j]] + rnorm(1, 0, 0.7), 2)
      d <- rbind(d, data.frame(ind = paste0("I", i), macho = paste0("M", m), bloco = paste0("L", l, "R", r),
                               femea = paste0("F", f), cruz = paste0("M", m, "F", f),
                               cruzlocal = paste0("M", m, "F", f, "L", l),
                               incompleto = paste0("L", l, "R", r, "I", split[j]), arvore = k, y = y))
    }
  }
}
d <- d[-sort(sample(nrow(d), 16)), ]
cab <- paste(c("Individuo", "Macho", "Repeticao", "Femea", "Cruzamento", "CruzLocal", "Incompleto", "Planta",
               "Valor"), collapse = " ")
writeLines(c(cab, apply(d, 1, function(r) paste(r, collapse = " "))), "modelo181.txt")

fit <- lmer(y ~ 0 + bloco + (1 | macho) + (1 | femea) + (1 | cruz) + (1 | cruzlocal) + (1 | incompleto),
            data = d, REML = TRUE, control = ctrl)
cat("records", nrow(d), "\n")
vc <- as.data.frame(VarCorr(fit))
print(vc[, c("grp", "vcov")], row.names = FALSE)
cat("fixef\n"); print(fixef(fit))
re <- ranef(fit)
for (g in c("macho", "femea", "cruz")) { cat("ranef", g, "\n"); print(re[[g]]) }
